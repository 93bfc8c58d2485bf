/*
 * Turns pointer releases on a menu slot into healing or a choice of item, and shows the slot's
 * stored count. Releases on a medicine slot go through pressIndex and the routine c1, which tell
 * one press from two; other items go straight to OnClickEvent. The store holds the true count, so
 * num is read anew before it is shown or spent.
 */
#include "game/ui/MedicineUI.h"

#include <algorithm>
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/NumberText.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Data.h"
#include "engine/ui/RichTextLabel.h"
#include "game/enemies/HPController.h"
#include "game/framework/MusicMgr.h"
#include "game/framework/UIMgr.h"
#include "game/player/InputT2.h"
#include "game/ui/Shop.h"
#include "game/ui/UnLockerTipsPanel.h"

void MedicineUI::describe(engine::ClassBuilder& b) {
    PropBasePanel::describe(b);
    b.field("_recoverHp", &MedicineUI::_recoverHp);
    b.field("pLayerhPController", &MedicineUI::pLayerhPController);
    b.field("txtNum", &MedicineUI::txtNum);
    b.field("txtHpPanel", &MedicineUI::txtHpPanel);
    b.method("RecoverHp", &MedicineUI::RecoverHp);
    b.method("OnClickEvent", &MedicineUI::OnClickEvent);
    b.method("DoubleClickEvent", &MedicineUI::DoubleClickEvent);
}

void MedicineUI::onCreated() {
    PropBasePanel::onCreated();
    const engine::Ref<MedicineUI> self = *this;
    UIMgr::instance().AddUiEventListener(object(), engine::PointerEventType::Up,
                                         [self](const engine::PointerEventData&) { self->press(); });
    showCount();
}

void MedicineUI::onEnabled() { showCount(); }

// A single press still waiting when the menu closes is forgotten with its routine, so the next
// press is a first one again.
void MedicineUI::onDisabled() {
    PropBasePanel::onDisabled();
    pressIndex = 0;
}

void MedicineUI::EnterAction(const engine::PointerEventData& data) {
    PropBasePanel::EnterAction(data);
    engine::need(*this, InputT2::instrance, "InputT2::instrance").SelectWeapon = object().name();
}

void MedicineUI::press() {
    if (object().name().find("Medicine") == std::string::npos) {
        OnClickEvent();
        return;
    }
    // The first press finds 0, leaves 1 and starts the wait. A second one within 0.8 seconds finds
    // 1, heals and cancels the wait, so the tip does not open as well.
    if (pressIndex++ > 0) {
        RecoverHp();
        stopRoutine(c1);
        pressIndex = 0;
        return;
    }
    c1 = startRoutine(singlePress());
}

engine::Routine MedicineUI::singlePress() {
    engine::Wait wait = engine::waitUnscaledSeconds(kDoublePressSeconds);
    co_await wait;
    OnClickEvent();
    // Back to 0, so a press after the wait counts as a first one.
    pressIndex = 0;
}

void MedicineUI::OnClickEvent() {
    const std::string& name = object().name();
    // An owned item that is not a consumable has nothing more to buy, so the press ends here.
    if (Shop::Owned(name) && !Shop::IsConsumable(name)) return;
    InputT2& player = engine::need(*this, InputT2::instrance, "InputT2::instrance");
    player.SelectWeapon = name;
    if (Shop::OpensTip(name)) UnLockerTipsPanel::Open(*this, player);
}

void MedicineUI::DoubleClickEvent() { RecoverHp(); }

void MedicineUI::RecoverHp() {
    engine::PreferenceStore& store = engine::preferences();
    num = store.getInt(object().name());
    // With none left, neither the health nor the count changes and no sound plays.
    if (num <= 0) return;
    HPController& health = engine::need(*this, pLayerhPController, "pLayerhPController");
    // With _recoverHp at 2 and health at 10 the sum is 110 before it is held to the player's
    // maximum.
    health.currentHp = std::clamp(health.currentHp + static_cast<float>(_recoverHp) * kHealthPerUnit, 0.0f,
                                  HPController::kPlayerMaxHp);
    --num;
    store.setInt(object().name(), num);
    store.setFloat("currentHp", health.currentHp);
    // The spent unit and the new health go into the same save.
    store.save();
    engine::need(*this, txtNum, "txtNum").text = engine::numberText(store.getInt(object().name()));
    // Only some slots show the player's health beside their count.
    if (engine::RichTextLabel* shown = engine::optionalLink(txtHpPanel)) shown->text = engine::numberText(health.currentHp);
    MusicMgr::instance().PlaySound("ART/Music/Hited_0", false);
}

void MedicineUI::showCount() {
    num = engine::preferences().getInt(object().name());
    engine::need(*this, txtNum, "txtNum").text = engine::numberText(num);
}
