#include "game/player/weapons/WeaponAttack.h"

#include "engine/core/FieldCodec.h"

void WeaponAttack::describe(engine::ClassBuilder& b) { b.field("fireRate", &WeaponAttack::fireRate); }
