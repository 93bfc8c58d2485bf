/*
 * Exposes the sensor's target link to the engine by name.
 */
#include "game/player/weapons/Taster.h"

#include "engine/core/FieldCodec.h"

void Taster::describe(engine::ClassBuilder& b) { b.field("target", &Taster::target); }
