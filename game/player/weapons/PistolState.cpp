#include "game/player/weapons/PistolState.h"

void PistolState::describe(engine::ClassBuilder& b) { b.method("ChangeWeapon", &PistolState::ChangeWeapon); }

void PistolState::ChangeWeapon() { ++switchIns; }
