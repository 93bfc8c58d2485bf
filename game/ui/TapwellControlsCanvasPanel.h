#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vec2.h"

namespace engine {
class Animator;
class Button;
class OnScreenJoystick;
class Transform;
class UIImage;
class VideoPlayer;
}  // namespace engine

class IChangeState;
class InputT2;

// The on-screen controls of a touch screen: the movement joystick with its run button, fire,
// reload, jump, the weapon menu, settings and map buttons, and the two controls that skip the
// opening trailer. It forwards its buttons to the player controller's touch operations, drives
// the state machine of the weapon in hand so the hands show the shot, and tells the weapon's
// idle animation how fast the player runs.
class TapwellControlsCanvasPanel : public engine::Component {
public:
    static constexpr const char* kClassName = "TapwellControlsCanvasPanel";
    static void describe(engine::ClassBuilder& b);

    static constexpr float kWalkAxisSpeed = 1.3f;
    static constexpr float kRunAxisSpeed = 3.0f;

    engine::Ref<engine::Button> btnFire;
    engine::Ref<engine::Button> btnReLoad;
    engine::Ref<engine::UIImage> imgPasssVideo;
    engine::Ref<engine::VideoPlayer> video;
    engine::Ref<engine::Button> btnBag;
    engine::Ref<engine::Button> btnSetting;
    engine::Ref<engine::Button> btnJump;
    engine::Ref<engine::UIImage> imgRun;
    engine::Ref<engine::Button> btnMap;
    engine::Ref<engine::SceneObject> MapObj;
    engine::Ref<engine::OnScreenJoystick> joystick;
    engine::Ref<InputT2> inputt2;
    engine::Ref<engine::Button> btnPassVideo;
    // The panel's crosshair, published when the panel starts; empty before that and once the
    // panel's scene is gone.
    static inline engine::Ref<engine::UIImage> CrossHair;
    engine::Ref<engine::UIImage> crossHair;
    bool isPressRunBtn = false;

    void onStarted() override;
    void onFrameStep() override;

    // Shows or hides the published crosshair, when there is one.
    static void ShowCrossHair(bool shown);
    // What the weapon's idle animation is told for these axis values of the joystick: nothing
    // while the run button is held and the stick rests.
    static std::optional<float> IdleSpeed(engine::Vec2 axisValues, bool runHeld);

    // The controls' actions.
    void FirePress();
    void FireRelease();
    void SetRunning(bool running);
    void SkipTrailer();
    void ToggleMap();
    void OpenBag();
    void OpenSettings();
    void Jump();
    void Reload();

private:
    void wirePointerEvents();
    void wireClicks();
    // The weapon's state asked for once the fire button is let go.
    static void rest(const engine::Transform& weapon, IChangeState& states);
    // The hand shows the reload of the weapon in hand.
    static bool showsReload(const engine::Animator& hand, const IChangeState& states);
    bool mapShown() const;
};
