#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Button;
}

class InputT2;

// The unlock tip: buys the item chosen in the weapon menu (InputT2::SelectWeapon) with credits.
// Its two buttons take screen pointers (the mouse, fingers); with the left-hand ray the player
// controller works the colliders named like them, so one release confirms once.
class UnLockerTipsPanel : public engine::Component {
public:
    static constexpr const char* kClassName = "UnLockerTipsPanel";
    static void describe(engine::ClassBuilder& b);

    static constexpr float kMenuBackAfter = 0.0005f;  // scaled seconds before a ray confirm shows the menu again

    engine::Ref<engine::Button> btnCancel;
    engine::Ref<engine::Button> btnConfrim;
    engine::Ref<InputT2> t2;
    engine::Ref<engine::SceneObject> notPoint;  // the not-enough-credits panel
    engine::Ref<engine::SceneObject> UIWeapon;  // the weapon menu

    void onStarted() override;

    // The ray's cancel and confirm.
    void ExitTriggerEvent();
    void ExitTriggerEvent2();
    // Shows the weapon menu again; called by name after a ray confirm.
    void ActiveWeaponUi();
    // The close button of the not-enough-credits panel (scene-bound): closes it and the menu.
    void ExitNotPoint();

    // Shows the player's unlock tip before the camera for the item chosen, and hides the menu.
    static void Open(const engine::Component& caller, InputT2& player);

private:
    void Cancel();
    // The purchase of the item chosen; false after showing the not-enough-credits panel.
    bool Confirm();
    void ConfirmByTouch();
    void close();
};
