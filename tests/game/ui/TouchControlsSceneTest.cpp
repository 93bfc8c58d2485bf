/*
 * Plays the loaded game scene through its touch controls and checks what the player rig does,
 * where the panel test uses a hand-built canvas. The set-up switches to scripted input and touch
 * mode, loads the scene and waits for play to begin before it looks up the panel. Tests aim at
 * positions read from the controls themselves, queue touches for the next frame and run frames
 * before reading the rig. Counters such as the number of shots are compared with their value
 * before the touch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/input/Input.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/input/TouchMode.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/player/InputT2.h"
#include "game/player/weapons/WeaponAttack.h"
#include "game/ui/TapwellControlsCanvasPanel.h"
#include "tests/game/GameSceneTest.h"

using engine::Vec2;

namespace {

// The game scene past its first run, played on a touch screen.
class TouchControlsSceneTest : public testsupport::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        script_ = &engine::input().useScriptedBackend();
        // Touch mode, the state past the first run and the reserve are all set before the scene is
        // loaded, so it starts out with them.
        engine::TouchMode::set(true);
        installedPastFirstRunInTheLift();
        engine::preferences().setInt("supply2_S", 30);  // the pistol's reserve
        loadGameScene();
        untilPlayBegins();  // the lift's arrival shows the joystick and the fire buttons
        panel_ = engine::findComponent<TapwellControlsCanvasPanel>();
        // A fatal failure here keeps the test body from running, so the tests can use panel_
        // without checking it.
        ASSERT_NE(panel_, nullptr);
    }

    static const engine::UIRect& rectOf(const engine::Component& control) {
        return *control.object().getComponent<engine::UIRect>();
    }
    Vec2 at(const engine::Component& control) const { return rectOf(control).screenPivotPosition(); }

    void touch(int finger, engine::TouchPhase phase, Vec2 position) {
        script_->atFrame(engine::time().frameCount() + 1, engine::TouchEvent{finger, phase, position});
    }
    void tap(Vec2 position) {
        touch(9, engine::TouchPhase::Began, position);
        touch(9, engine::TouchPhase::Ended, position);
        // One frame more than the down and the lift take.
        frames(3);
    }
    static engine::Vec3 rigPosition() { return InputT2::Instance()->transform().position(); }

    engine::ScriptedInputBackend* script_ = nullptr;
    TapwellControlsCanvasPanel* panel_ = nullptr;
};

// Leaves out the height, so only movement along the ground counts.
float horizontalDistance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

// Every control lies on the screen, none over another, at the window's size and the headless one.
TEST_F(TouchControlsSceneTest, TheControlsLieOnTheScreenApartAtAnySize) {
    // The full-screen skip area, the crosshair and the map object are left out of the comparison.
    // The skip button is in it although it starts hidden.
    const std::vector<const engine::Component*> controls = {
        panel_->btnFire.get(), panel_->btnReLoad.get(), panel_->btnJump.get(),  panel_->btnBag.get(),
        panel_->btnSetting.get(), panel_->btnMap.get(), panel_->imgRun.get(), panel_->joystick.get(),
        panel_->btnPassVideo.get()};
    for (const auto& [width, height] : {std::pair{1920.0f, 1080.0f}, std::pair{1280.0f, 720.0f}}) {
        engine::Screen::setSize(static_cast<int>(width), static_cast<int>(height));
        for (size_t i = 0; i < controls.size(); ++i) {
            const engine::UIRect& a = rectOf(*controls[i]);
            const std::string name = controls[i]->object().name();
            const Vec2 min = a.screenMin(), max = a.screenMin() + a.size;
            EXPECT_TRUE(min.x >= 0 && min.y >= 0 && max.x <= width && max.y <= height) << name << " at " << width;
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const engine::UIRect& b = rectOf(*controls[j]);
                const Vec2 bMin = b.screenMin(), bMax = b.screenMin() + b.size;
                // Two rectangles are apart when one ends before the other begins on either axis.
                // Edges that just touch count as apart.
                const bool apart = max.x <= bMin.x || bMax.x <= min.x || max.y <= bMin.y || bMax.y <= min.y;
                EXPECT_TRUE(apart) << name << " and " << controls[j]->object().name() << " at " << width;
            }
        }
        // The stick measures a push from centre, so that point has to stay on the drawn control
        // when the screen size changes.
        EXPECT_EQ(at(*panel_->joystick), panel_->joystick->centre) << width;
        EXPECT_EQ(at(*panel_->crossHair), (Vec2{width / 2.0f, height / 2.0f})) << width;
    }
    EXPECT_FALSE(panel_->crossHair->raycastTarget);  // taps at the centre reach the world
    EXPECT_FALSE(panel_->imgPasssVideo->object().activeSelf());
    EXPECT_FALSE(panel_->btnPassVideo->object().activeSelf());
    EXPECT_FALSE(panel_->MapObj->activeSelf());
}

TEST_F(TouchControlsSceneTest, TheJoystickWalksTheRigAtTheAxisSpeedAndTheRunButtonRaisesIt) {
    // Distance grows with speed and push: 3 metres for a full push while running, half of that for
    // half a push, 1.3 for a full push while walking.
    const struct Case {
        const char* name;
        bool run;
        Vec2 push;  // from the joystick's centre, in movement ranges
        float metresInOneSecond;
    } cases[] = {
        {"walking, pushed fully", false, {0, 1}, 1.3f},
        {"running, pushed fully", true, {0, 1}, 3.0f},
        {"running, pushed halfway", true, {0, 0.5f}, 1.5f},
    };
    const Vec2 centre = panel_->joystick->centre;
    const float range = panel_->joystick->movementRange;
    for (const Case& c : cases) {
        // Two fingers are down at once, one holding the run button and one pushing the stick.
        if (c.run) touch(1, engine::TouchPhase::Began, at(*panel_->imgRun));
        touch(2, engine::TouchPhase::Began, centre + c.push * range);
        // Lets the touches land before the start is noted. The 64 frames after it make one second.
        frames(1);
        const engine::Vec3 start = rigPosition();
        frames(64);
        EXPECT_NEAR(horizontalDistance(rigPosition(), start), c.metresInOneSecond, 0.02f) << c.name;
        touch(2, engine::TouchPhase::Ended, centre);
        if (c.run) touch(1, engine::TouchPhase::Ended, at(*panel_->imgRun));
        // Both fingers must be up before the next row, or its speed would be wrong.
        frames(2);
        EXPECT_FALSE(panel_->joystick->held()) << c.name;
        EXPECT_FALSE(panel_->isPressRunBtn) << c.name;
    }
}

TEST_F(TouchControlsSceneTest, FireReloadAndJumpPlayThePistolAndTheRig) {
    InputT2& player = *InputT2::Instance();
    frames(40);  // the pistol's switch-in has ended
    const int shots = InputT2::fireNumber;
    tap(at(*panel_->btnFire));
    EXPECT_EQ(InputT2::fireNumber, shots + 1);
    // One shot takes the clip from 10 to 9. The reload below fills it to 10 again.
    EXPECT_EQ(player.attack->currentAmmo, 9);
    frames(40);
    tap(at(*panel_->btnReLoad));
    EXPECT_EQ(player.attack->currentAmmo, 10);
    frames(40);
    // A jump needs the ground, so the test stops here if the rig is not standing on it.
    ASSERT_TRUE(player.isGrounded);
    tap(at(*panel_->btnJump));
    EXPECT_TRUE(player.isJump);
}

TEST_F(TouchControlsSceneTest, ADragOnFreeScreenTurnsTheView) {
    const float before = InputT2::Instance()->transform().eulerAngles().y;
    const Vec2 free{960, 800};  // the middle of the upper half of the 1920x1080 screen
    touch(3, engine::TouchPhase::Began, free);
    frames(1);
    touch(3, engine::TouchPhase::Moved, free + Vec2{100, 0});
    frames(1);
    touch(3, engine::TouchPhase::Ended, free + Vec2{100, 0});
    frames(1);
    // 100 pixels to the right turn the view by 20 degrees, 0.2 for each pixel. The lift happens at
    // the same point and adds nothing.
    EXPECT_NEAR(InputT2::Instance()->transform().eulerAngles().y - before, 20.0f, 0.01f);
}

TEST_F(TouchControlsSceneTest, OutsideTouchModeThePanelIsNotShownAndATapOnFireDoesNothing) {
    // Switched off after loading, and the canvas has to follow without a frame in between.
    engine::TouchMode::set(false);
    const engine::Canvas& canvas = *panel_->object().getComponent<engine::Canvas>();
    EXPECT_FALSE(canvas.shown());
    // The same wait as in the firing test, so an unchanged count is not just the pistol still
    // being switched in.
    frames(40);
    const int shots = InputT2::fireNumber;
    tap(at(*panel_->btnFire));
    EXPECT_EQ(InputT2::fireNumber, shots);
}
