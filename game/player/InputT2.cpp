#include "game/player/InputT2.h"

#include "engine/core/FieldCodec.h"

void InputT2::describe(engine::ClassBuilder& b) { b.field("weapon", &InputT2::weapon); }
