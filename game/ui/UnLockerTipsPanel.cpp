/*
 * Carries the unlock tip from opening to purchase or cancel. Screen clicks and the ray's
 * ExitTriggerEvent pair share Cancel() and Confirm(), and differ only in what follows a successful
 * purchase. InputT2::isOpenUI and the time scale are shared with the rest of the game: paths that
 * leave the menus reset both, while a return to the weapon menu leaves them as they are.
 */
#include "game/ui/UnLockerTipsPanel.h"

#include <functional>

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/framework/MusicMgr.h"
#include "game/framework/UIMgr.h"
#include "game/player/InputT2.h"
#include "game/ui/PopUpPlacement.h"
#include "game/ui/Shop.h"

namespace {

void clickSound() { MusicMgr::instance().PlaySound("Source/Botton", false); }

}  // namespace

void UnLockerTipsPanel::describe(engine::ClassBuilder& b) {
    b.field("btnCancel", &UnLockerTipsPanel::btnCancel);
    b.field("btnConfrim", &UnLockerTipsPanel::btnConfrim);
    b.field("t2", &UnLockerTipsPanel::t2);
    b.field("notPoint", &UnLockerTipsPanel::notPoint);
    b.field("UIWeapon", &UnLockerTipsPanel::UIWeapon);
    // callLater() uses this name in ExitTriggerEvent2(), so the two strings must agree.
    b.method("ActiveWeaponUi", &UnLockerTipsPanel::ActiveWeaponUi);
    b.method("ExitNotPoint", &UnLockerTipsPanel::ExitNotPoint);
}

// Clicks of a controller's ray are left to the player controller's release.
void UnLockerTipsPanel::onStarted() {
    const engine::Ref<UnLockerTipsPanel> self = *this;
    const auto onScreenClick = [](engine::Button& button, std::function<void()> action) {
        UIMgr::instance().AddUiEventListener(button.object(), engine::PointerEventType::Click,
                                             [action](const engine::PointerEventData& data) {
                                                 // Without this test a ray click would act here and
                                                 // again through the controller's release, and one
                                                 // confirm could buy twice.
                                                 if (data.kind == engine::PointerKind::Screen) action();
                                             });
    };
    onScreenClick(engine::need(*this, btnCancel, "btnCancel"), [self] { self->Cancel(); });
    onScreenClick(engine::need(*this, btnConfrim, "btnConfrim"), [self] { self->ConfirmByTouch(); });
}

void UnLockerTipsPanel::Open(const engine::Component& caller, InputT2& player) {
    engine::SceneObject& tip = engine::need(caller, player.Unlocker, "Unlocker");
    // Placed before it is activated, so the tip does not first show at its previous position.
    PopUpPlacement::PlaceBeforeCamera(caller, tip.transform());
    tip.setActive(true);
    engine::need(caller, player.UIWeapon, "UIWeapon").object().setActive(false);
}

void UnLockerTipsPanel::ExitTriggerEvent() { Cancel(); }

void UnLockerTipsPanel::Cancel() {
    InputT2::isOpenUI = false;
    clickSound();
    engine::time().setScale(1.0f);
    close();
}

bool UnLockerTipsPanel::Confirm() {
    clickSound();
    // On a refusal the time scale returns to 1 but isOpenUI stays as it is, because the notPoint
    // panel is now open; ExitNotPoint() clears it.
    if (!Shop::Buy(engine::need(*this, t2, "t2").SelectWeapon)) {
        close();
        engine::time().setScale(1.0f);
        engine::need(*this, notPoint, "notPoint").setActive(true);
        return false;
    }
    close();
    return true;
}

void UnLockerTipsPanel::ConfirmByTouch() {
    if (!Confirm()) return;
    // A grenade purchase ends the menu visit and resumes the game; any other item leads back to
    // the weapon menu.
    if (t2->SelectWeapon == "Grenade") {
        engine::need(*this, UIWeapon, "UIWeapon").setActive(false);
        InputT2::isOpenUI = false;
        engine::time().setScale(1.0f);
    } else {
        ActiveWeaponUi();
    }
}

void UnLockerTipsPanel::ExitTriggerEvent2() {
    // The delay is in scaled time: at a scale of 0.01, 0.0005 s lasts 0.05 real seconds.
    if (Confirm()) callLater("ActiveWeaponUi", kMenuBackAfter);
}

void UnLockerTipsPanel::ActiveWeaponUi() { engine::need(*this, UIWeapon, "UIWeapon").setActive(true); }

void UnLockerTipsPanel::ExitNotPoint() {
    clickSound();
    engine::need(*this, notPoint, "notPoint").setActive(false);
    InputT2::isOpenUI = false;
    engine::time().setScale(1.0f);
}

void UnLockerTipsPanel::close() { object().setActive(false); }
