/*
 * Registers the object link under "playerObj"; the component has no step of its own.
 */
#include "game/player/PlayerPiontData.h"

#include "engine/core/FieldCodec.h"

void PlayerPiontData::describe(engine::ClassBuilder& b) { b.field("playerObj", &PlayerPiontData::playerObj); }
