/*
 * Attaches pointer callbacks to controls; the entries live on each control's trigger, not in the
 * shared object.
 */
#include "game/framework/UIMgr.h"

UIMgr& UIMgr::instance() {
    static UIMgr ui;
    return ui;
}

void UIMgr::AddUiEventListener(engine::SceneObject& control, engine::PointerEventType type,
                               engine::PointerEventTrigger::Callback callback) {
    // Reusing an existing trigger keeps its earlier entries.
    engine::PointerEventTrigger* trigger = control.getComponent<engine::PointerEventTrigger>();
    if (!trigger) trigger = &control.addComponent<engine::PointerEventTrigger>();
    trigger->addEntry(type, std::move(callback));
}
