#include "game/framework/MonoMgr.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

MonoMgr& MonoMgr::instance() {
    static std::unique_ptr<MonoMgr> pump;
    static bool resetHooked = false;
    if (!pump || !pump->controller) pump.reset(new MonoMgr());
    if (!resetHooked) {
        resetHooked = true;
        engine::addResetHook([] { pump.reset(); });
    }
    return *pump;
}

MonoMgr::MonoMgr() {
    engine::SceneObject& object = engine::createObject("MonoController");
    controller = object.addComponent<MonoController>();
}

engine::RoutineHandle MonoMgr::StartRoutine(engine::Routine routine) {
    return controller->startRoutine(std::move(routine));
}
