/*
 * Publishes the lock flag as a field and destroys the whole object, not just this component, on
 * trigger entry.
 */
#include "game/player/weapons/WeaponProperty.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/World.h"

void WeaponProperty::describe(engine::ClassBuilder& b) { b.field("isLocked", &WeaponProperty::isLocked); }

void WeaponProperty::onTriggerEnter(engine::Collider& /*other*/) { engine::destroy(object()); }
