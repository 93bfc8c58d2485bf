#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/framework/MonoController.h"

// Per-frame work and routines for plain classes, through one object that survives scene loads.
class MonoMgr {
public:
    static MonoMgr& instance();

    engine::Ref<MonoController> controller;

    template <typename T>
    void AddUpdateListener(T& target, void (T::*handler)()) {
        controller->AddUpdateListener(target, handler);
    }
    template <typename T>
    void RemoveUpdateListener(T& target, void (T::*handler)()) {
        controller->RemoveUpdateListener(target, handler);
    }
    // Runs on the persistent object, so the routine survives scene reloads.
    engine::RoutineHandle StartRoutine(engine::Routine routine);

private:
    MonoMgr();
};
