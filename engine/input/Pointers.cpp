/*
 * Keeps the pointer board in a service of the runtime, so its writers and readers share one.
 */
#include "engine/input/Pointers.h"

#include "engine/core/EngineSystem.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

struct PointerService : EngineSystem {
    PointerBoard board;
};

}  // namespace

PointerBoard& pointers() { return runtime().service<PointerService>().board; }

}  // namespace engine
