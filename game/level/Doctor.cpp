#include "game/level/Doctor.h"

#include "engine/core/FieldCodec.h"

void Doctor::describe(engine::ClassBuilder& b) { b.method("Tstrat", &Doctor::Tstrat); }

void Doctor::Tstrat() { isTalking = true; }
