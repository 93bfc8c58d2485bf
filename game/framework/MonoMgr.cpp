/*
 * Owns the kept object that runs per-frame callbacks and routines for classes that are not
 * components.
 */
#include "game/framework/MonoMgr.h"

#include <memory>

#include "engine/core/ClassStatic.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

MonoMgr& MonoMgr::instance() {
    static engine::ClassStatic<std::unique_ptr<MonoMgr>> pump;
    // A pump whose controller is gone is replaced; listeners added to the old controller are not
    // carried over.
    if (!pump.value() || !pump.value()->controller) pump = std::unique_ptr<MonoMgr>(new MonoMgr());
    return *pump.value();
}

MonoMgr::MonoMgr() {
    engine::SceneObject& object = engine::createObject("MonoController");
    controller = object.addComponent<MonoController>();
}

engine::RoutineHandle MonoMgr::StartRoutine(engine::Routine routine) {
    return controller->startRoutine(std::move(routine));
}
