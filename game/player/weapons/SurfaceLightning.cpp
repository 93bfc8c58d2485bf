/*
 * Exposes the mesh link to the engine as a named field.
 */
#include "game/player/weapons/SurfaceLightning.h"

#include "engine/core/FieldCodec.h"

void SurfaceLightning::describe(engine::ClassBuilder& b) { b.field("surface", &SurfaceLightning::surface); }
