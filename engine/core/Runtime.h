#pragma once

#include <vector>

#include "engine/core/CallScheduler.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

// Every piece of engine state, in one place so one call can reset it all. Engine side only:
// game code reaches these through the functions of World.h.
struct Runtime {
    Runtime() = default;
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Ends every routine and frees every object without calling back into them.
    void teardown();

    Log log;
    Random random;
    Time time;
    Lifecycle lifecycle;
    CallScheduler calls{time};
    SceneManager scenes;
    RoutineScheduler routines{time};
    std::vector<EngineSystem*> systems;
    bool quitRequested = false;
};

Runtime& runtime();

}  // namespace engine
