#pragma once

#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEventTrigger.h"

// Pointer-event callbacks on interface controls.
class UIMgr {
public:
    static UIMgr& instance();

    // Adds the control's pointer-event trigger when it has none, and appends a new entry of that
    // kind with the callback: adding twice makes the callback run twice.
    void AddUiEventListener(engine::SceneObject& control, engine::PointerEventType type,
                            engine::PointerEventTrigger::Callback callback);
};
