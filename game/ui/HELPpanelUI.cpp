/*
 * Close runs from the confirm button's click, or by name through the published method. It changes
 * the shared state first, time scale and preferences, and only then looks up the lift.
 */
#include "game/ui/HELPpanelUI.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/ui/Button.h"
#include "game/framework/MusicMgr.h"
#include "game/level/DoorContro.h"
#include "game/level/LIFT.h"

void HELPpanelUI::describe(engine::ClassBuilder& b) {
    b.field("btnConfim", &HELPpanelUI::btnConfim);
    b.method("Close", &HELPpanelUI::Close);
}

void HELPpanelUI::onStarted() {
    const engine::Ref<HELPpanelUI> self = *this;
    engine::need(*this, btnConfim, "btnConfim").addClickListener([self] { self->Close(); });
}

void HELPpanelUI::Close() {
    MusicMgr::instance().PlaySound("Source/Botton", false);
    engine::time().setScale(1.0f);
    engine::preferences().setInt("IsFirstPlay", 1);
    // Looked up by name at closing time, so the scene needs an object called Room that carries a
    // LIFT.
    engine::SceneObject& room = engine::need(*this, engine::findObject(kLiftObject), kLiftObject);
    const LIFT& lift = engine::need(*this, room.getComponent<LIFT>(), "the lift on Room");
    engine::need(lift, lift.door, "door").setEnabled(true);
    // Comes last, so the panel hides only after the door is enabled.
    object().setActive(false);
}
