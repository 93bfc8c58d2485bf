/*
 * Checks the touch panel against a player controller in a small hand-built scene, partly by
 * calling the panel's methods directly and partly by sending scripted touches to screen positions.
 * The fixture builds the rig first, then a canvas with the controls the panel links to, and hold()
 * puts a weapon in hand whose components record what they are asked. Touches are queued for the
 * coming frame, so a test queues, runs frames and only then reads state. Tables of cases share one
 * scene, which is why the loops reset animators, flags, listeners and sound records between rows.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/data/VideoClip.h"
#include "engine/input/Input.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/video/VideoPlayer.h"
#include "game/GameSetup.h"
#include "game/framework/MSGManager.h"
#include "game/player/InputT2.h"
#include "game/player/weapons/IChangeIdleSpeed.h"
#include "game/player/weapons/IChangeState.h"
#include "game/player/weapons/IFireType.h"
#include "game/player/weapons/WeaponAttack.h"
#include "game/ui/TapwellControlsCanvasPanel.h"
#include "tests/game/player/PlayerRig.h"
#include "tests/support/EngineTest.h"

using States = std::vector<E_State>;

namespace {

// A weapon's state machine that writes down what it is asked.
class RecordingWeaponState : public engine::Component, public IChangeState, public IChangeIdleSpeed {
public:
    static constexpr const char* kClassName = "RecordingWeaponState";

    E_WeaponType type = E_WeaponType::ThrermalWeapon;
    // The animator layer on which the panel looks for a reload. The fire press test sets 3, the
    // others keep 0.
    int layer = 0;
    // Kept in the order of the calls, so a test compares the whole sequence and also notices a
    // request too many.
    States asked;
    std::vector<float> idleSpeeds;

    int LayerIndex() const override { return layer; }
    void ChangeState(E_State state) override { asked.push_back(state); }
    E_WeaponType WeaponType() const override { return type; }
    // The interface demands both weapon changes; they leave no trace in the record.
    void ChangeWeapon() override {}
    void ChangeWeaponNull() override {}
    void ChangeIdleSpeed(float speed) override { idleSpeeds.push_back(speed); }
};

// Reports the one fire type it was given. hold() adds it only on request, so a weapon can also be
// without any.
class FixedFireType : public engine::Component, public IFireType {
public:
    static constexpr const char* kClassName = "FixedFireType";
    E_FireType type = E_FireType::SingleShot;
    E_FireType FireType() const override { return type; }
};

// Counts the raises of the hub's Stop.
class StopListener : public engine::Component {
public:
    static constexpr const char* kClassName = "StopListener";
    int heard = 0;
    void hear() { ++heard; }
};

// Where the controls sit on the 1920x1080 screen of the test.
constexpr engine::Vec2 kFire{1700, 200};
constexpr engine::Vec2 kReload{1500, 100};
constexpr engine::Vec2 kJump{1800, 400};
constexpr engine::Vec2 kRun{200, 420};
constexpr engine::Vec2 kBag{1800, 1000};
constexpr engine::Vec2 kSetting{1600, 1000};
constexpr engine::Vec2 kMap{1700, 1000};
constexpr engine::Vec2 kSkip{1800, 800};
constexpr engine::Vec2 kSkipArea{960, 700};  // the full-screen skip area, where no other control is
// The screen centre, well away from the fire and run controls, used as the place a finger slides
// to.
constexpr engine::Vec2 kFreeScreen{960, 540};

// The player rig with every link its controller reads, one weapon in hand with its state machine,
// and the panel on a screen canvas with all its controls.
class TouchPanelTest : public testsupport::EngineTest {
protected:
    // Kept in the fixture because the video player is handed only its address.
    engine::VideoClip trailerClip{"Videos/Trailer", 30.0f, 64, 64, 1};

    void SetUp() override {
        EngineTest::SetUp();
        GameSetup::registerAll();
        script_ = &engine::input().useScriptedBackend();
        // The rig has to exist before the panel, since buildPanel() links the panel to
        // controller_.
        controller_ = testsupport::PlayerRig::build().controller;
        buildPanel();
    }

    static engine::SceneObject& child(engine::SceneObject& parent, const std::string& name) {
        engine::SceneObject& object = engine::createObject(name);
        object.transform().setParent(&parent.transform(), false);
        return object;
    }

    // Needs canvas_ to be set. The rect is used straight after the image is added, so adding a
    // UIImage has to bring a UIRect with it.
    engine::SceneObject& control(const std::string& name, engine::Vec2 at, engine::Vec2 size = {100, 100}) {
        engine::SceneObject& object = child(*canvas_, name);
        object.addComponent<engine::UIImage>();
        object.getComponent<engine::UIRect>()->anchoredPosition = at;
        object.getComponent<engine::UIRect>()->size = size;
        return object;
    }
    engine::Button& button(const std::string& name, engine::Vec2 at) {
        return control(name, at).addComponent<engine::Button>();
    }

    void buildPanel() {
        canvas_ = &engine::createObject("TouchControls");
        canvas_->addComponent<engine::Canvas>();
        panel_ = &canvas_->addComponent<TapwellControlsCanvasPanel>();
        // Covers the whole screen and is made before the other controls. Touches on those must
        // reach them and not this image.
        panel_->imgPasssVideo = control("imgPasssVideo", {960, 540}, {1920, 1080}).getComponent<engine::UIImage>();
        // Fully transparent, yet it still has to take touches: the skip test taps it where no
        // other control lies.
        panel_->imgPasssVideo->color.a = 0.0f;
        panel_->btnFire = button("btnFire", kFire);
        panel_->btnReLoad = button("btnReLoad", kReload);
        panel_->btnJump = button("btnJump", kJump);
        panel_->btnBag = button("btnBag", kBag);
        panel_->btnSetting = button("btnSetting", kSetting);
        panel_->btnMap = button("btnMap", kMap);
        panel_->btnPassVideo = button("btnPassVideo", kSkip);
        panel_->imgRun = control("imgRun", kRun).getComponent<engine::UIImage>();
        // Tiny and away from the tapped positions, so it takes no touches from the buttons when it
        // is shown.
        engine::SceneObject& map = control("TouchMap", {960, 100}, {10, 10});
        map.setActive(false);
        panel_->MapObj = map;
        auto& stick = control("Joystick", {200, 200}, {270, 270}).addComponent<engine::OnScreenJoystick>();
        // The same point as the control's own position. With a range of 90, a finger at (200, 290)
        // is a full push upwards.
        stick.centre = {200, 200};
        stick.movementRange = 90;
        stick.controlAction = "";
        stick.xAxis.speed = stick.yAxis.speed = TapwellControlsCanvasPanel::kWalkAxisSpeed;
        panel_->joystick = stick;
        panel_->crossHair = control("crossHair", {960, 540}, {32, 32}).getComponent<engine::UIImage>();
        // The crosshair lies over the screen centre and would otherwise take touches there.
        panel_->crossHair->raycastTarget = false;
        auto& video = engine::createObject("Trailer").addComponent<engine::VideoPlayer>();
        // The trailer stands still until a test calls play(), which the cases without a playing
        // trailer rely on.
        video.setPlayOnEnable(false);
        video.setClip(&trailerClip);
        panel_->video = video;
        panel_->inputt2 = controller_;
    }

    // The weapon in hand: named by its item name, with its state machine, a fire type when one
    // is given and, for `rounds`, a "Muzzle" whose clip holds that many.
    RecordingWeaponState& hold(const std::string& item, E_WeaponType type, std::optional<E_FireType> fireType = {},
                               std::optional<int> rounds = {}) {
        // A null link means there is no weapon to remove. Otherwise the old one goes, and with it
        // the recorder an earlier call returned, so that reference must not be used any more.
        if (engine::Transform* old = controller_->weaponInHand.get()) engine::destroy(old->object());
        engine::SceneObject& weapon = engine::createObject(item);
        auto& states = weapon.addComponent<RecordingWeaponState>();
        states.type = type;
        if (fireType) weapon.addComponent<FixedFireType>().type = *fireType;
        // Zero is a given value and makes a muzzle with an empty clip; no value makes no muzzle at
        // all.
        if (rounds) {
            engine::SceneObject& muzzle = child(weapon, "Muzzle");
            muzzle.setActive(false);  // its clip is the test's alone
            muzzle.addComponent<WeaponAttack>().currentAmmo = *rounds;
        }
        controller_->weaponInHand = weapon.transform();
        return states;
    }

    static void showReload(engine::Animator& hand, int layer) { hand.setScriptedState(layer, "ReLoadAmmunition", 0.5f); }

    // A finger that goes down and up within one frame: down in the next frame, lifted in the one after.
    void tap(engine::Vec2 at) {
        touchNextFrame(engine::TouchPhase::Began, at);
        touchNextFrame(engine::TouchPhase::Ended, at);
        // Both events are queued for the same frame; the second frame is there for the lift.
        frames(2);
    }
    // Nothing happens until the caller runs a frame. All phases of one touch must carry the same
    // finger number, and two touches at once need different ones.
    void touchNextFrame(engine::TouchPhase phase, engine::Vec2 at, int finger = 7) {
        script_->atFrame(engine::time().frameCount() + 1, engine::TouchEvent{finger, phase, at});
    }

    // Needs both the static flag and the controller's own one to be set.
    static bool triggerHeld() { return InputT2::isPressight && InputT2::Instance()->isFiring; }
    // The click sounds played so far; one loads and plays in the frame after its click.
    static int clickSounds() {
        // This frame moves the scene on, so a call is more than a query. The count covers
        // everything since the record was last cleared.
        frames(1);
        int count = 0;
        for (const engine::AudioRecordEntry& e : engine::audio().record()) count += e.clipName == "Botton";
        return count;
    }

    engine::ScriptedInputBackend* script_ = nullptr;
    InputT2* controller_ = nullptr;
    // buildPanel() sets this and panel_ anew. After the canvas is destroyed neither may be used
    // until the panel is built again.
    engine::SceneObject* canvas_ = nullptr;
    TapwellControlsCanvasPanel* panel_ = nullptr;
};

}  // namespace

TEST_F(TouchPanelTest, AFirePressAsksTheWeaponForItsShotAndPressesTheTriggerForFirearmsAndGrenadesInStock) {
    using T = E_WeaponType;
    // Each row gives the whole expected outcome. A firearm needs rounds in its clip and no reload
    // showing on the weapon's own layer, in either hand. A melee weapon is asked to fire but
    // leaves the trigger alone. The grenade goes by its stock: with 2 it is asked for IdlePrepare
    // and shows the aim, even with a muzzle at 0 rounds, and with 0 nothing happens.
    const struct Case {
        const char* name;
        const char* item;
        T type;
        std::optional<int> rounds;
        int grenades;
        int rightReloadLayer, leftReloadLayer;  // -1: the hand does not show a reload
        States asked;
        bool pressed;
        bool aimArc;
    } cases[] = {
        {"a firearm with rounds", "Pistol", T::ThrermalWeapon, 5, 0, -1, -1, {E_State::Fire}, true, false},
        {"a firearm with its clip empty", "Pistol", T::ThrermalWeapon, 0, 0, -1, -1, {}, false, false},
        {"a melee weapon", "JungleKing", T::ColdWeapon, {}, 0, -1, -1, {E_State::Fire}, false, false},
        {"the grenade, none in stock", "Grenade", T::ThrermalWeapon, {}, 0, -1, -1, {}, false, false},
        {"the grenade in stock", "Grenade", T::ThrermalWeapon, {}, 2, -1, -1, {E_State::IdlePrepare}, true, true},
        {"the grenade in stock, whatever a muzzle holds", "Grenade", T::ThrermalWeapon, 0, 2, -1, -1,
         {E_State::IdlePrepare}, true, true},
        {"the right hand shows a reload", "Pistol", T::ThrermalWeapon, 5, 0, 3, -1, {}, false, false},
        {"the left hand shows a reload", "Pistol", T::ThrermalWeapon, 5, 0, -1, 3, {}, false, false},
        {"a reload on another layer", "Pistol", T::ThrermalWeapon, 5, 0, 0, 0, {E_State::Fire}, true, false},
    };
    frames(1);
    for (const Case& c : cases) {
        RecordingWeaponState& states = hold(c.item, c.type, {}, c.rounds);
        // Differs from the default 0, so the rows can tell a reload on the weapon's layer, which
        // blocks the press, from one on layer 0, which does not.
        states.layer = 3;
        // The stock is read from the preferences under the item's name, so it is written again for
        // each row.
        engine::preferences().setInt("Grenade", c.grenades);
        // Puts the weapon's layer back to rest in both hands; a reload shown by the row before
        // would block this press too.
        controller_->rightAni->setScriptedState(3, "Idle", 0.0f);
        controller_->LeftAni->setScriptedState(3, "Idle", 0.0f);
        if (c.rightReloadLayer >= 0) showReload(*controller_->rightAni, c.rightReloadLayer);
        if (c.leftReloadLayer >= 0) showReload(*controller_->LeftAni, c.leftReloadLayer);
        // Cleared beforehand, so a true flag after the press can only come from the press.
        controller_->isThrowGrenade = controller_->isShowDrow = false;
        panel_->FirePress();
        EXPECT_EQ(states.asked, c.asked) << c.name;
        EXPECT_EQ(triggerHeld(), c.pressed) << c.name;
        EXPECT_EQ(controller_->isThrowGrenade, c.aimArc) << c.name;
        EXPECT_EQ(controller_->isShowDrow, c.aimArc) << c.name;
        // Lets the trigger go, so the next row does not find it already held.
        controller_->CanceledRightTrigger();
    }
}

// The trigger is always let go, also during a reload; only the state requests wait for it.
TEST_F(TouchPanelTest, AFireReleaseLetsGoOfTheTriggerAndReturnsTheWeaponToRest) {
    using T = E_WeaponType;
    using F = E_FireType;
    // What rest means depends on the weapon. A running-shot firearm returns to IdlePrepare, a
    // single-shot one and a melee weapon to Idle, and the taser is asked for nothing. For a
    // grenade in stock the release is the throw, so it is asked for Fire. A reload in the right
    // hand holds the request back, one in the left hand does not.
    const struct Case {
        const char* name;
        const char* item;
        T type;
        std::optional<F> fireType;
        int grenades;
        int reloadingHand;  // 0 none, 1 right, 2 left
        States asked;
    } cases[] = {
        {"a running-shot firearm", "Rifle", T::ThrermalWeapon, F::RunningShot, 0, 0, {E_State::IdlePrepare}},
        {"a single-shot firearm", "Pistol", T::ThrermalWeapon, F::SingleShot, 0, 0, {E_State::Idle}},
        {"a melee weapon", "KUKRI", T::ColdWeapon, {}, 0, 0, {E_State::Idle}},
        {"the taser", "TaserKing", T::ThrermalWeapon, {}, 0, 0, {}},
        {"the grenade in stock: the throw", "Grenade", T::ThrermalWeapon, {}, 2, 0, {E_State::Fire}},
        {"the grenade, none in stock", "Grenade", T::ThrermalWeapon, {}, 0, 0, {}},
        {"the right hand reloading", "Rifle", T::ThrermalWeapon, F::RunningShot, 0, 1, {}},
        {"the left hand reloading", "Rifle", T::ThrermalWeapon, F::RunningShot, 0, 2, {E_State::IdlePrepare}},
    };
    frames(1);
    for (const Case& c : cases) {
        RecordingWeaponState& states = hold(c.item, c.type, c.fireType);
        engine::preferences().setInt("Grenade", c.grenades);
        // Layer 0 is the recorder's default layer. The hand that is not reloading is set to Idle,
        // which also undoes the row before.
        controller_->rightAni->setScriptedState(0, c.reloadingHand == 1 ? "ReLoadAmmunition" : "Idle", 0.5f);
        controller_->LeftAni->setScriptedState(0, c.reloadingHand == 2 ? "ReLoadAmmunition" : "Idle", 0.5f);
        // Pressed through the controller and not through FirePress(), so the record stays empty
        // until the release and the trigger is held for weapons whose fire press would not hold
        // it.
        controller_->InputRightTrigger();
        ASSERT_TRUE(triggerHeld()) << c.name;
        // The log keeps growing over the rows, so the check is for exactly one more line than
        // before.
        const size_t logged = engine::log().count("抬起开火");
        panel_->FireRelease();
        EXPECT_EQ(states.asked, c.asked) << c.name;
        EXPECT_FALSE(triggerHeld()) << c.name;
        EXPECT_EQ(engine::log().count("抬起开火"), logged + 1) << c.name;
    }
}

TEST_F(TouchPanelTest, TheFireButtonPressesOnDownAndReleasesOnUpEvenWhenTheFingerSlidesOff) {
    frames(1);
    RecordingWeaponState& states = hold("Pistol", E_WeaponType::ThrermalWeapon, E_FireType::SingleShot, 5);
    touchNextFrame(engine::TouchPhase::Began, kFire);
    frames(1);
    EXPECT_TRUE(triggerHeld());
    // Leaving the button must not let go of the trigger; only the lift does, although it happens
    // far from the button.
    touchNextFrame(engine::TouchPhase::Moved, kFreeScreen);
    frames(1);
    EXPECT_TRUE(triggerHeld());
    touchNextFrame(engine::TouchPhase::Ended, kFreeScreen);
    frames(1);
    EXPECT_FALSE(triggerHeld());
    // One request for each edge of the touch: Fire on the way down, Idle on the way up. The five
    // rounds matter, since an empty clip would block the first one.
    EXPECT_EQ(states.asked, (States{E_State::Fire, E_State::Idle}));
    EXPECT_EQ(clickSounds(), 0);
}

TEST_F(TouchPanelTest, WhileRunningTheIdleSpeedGrowsWithTheJoysticksAxisValues) {
    // While running, the speed is 30 times the length of the axis values, held between 1 and 2. A
    // length of 0.05 gives 1.5, 0.02 gives 0.6 and is raised to 1, 0.1 gives 3 and is cut to 2.
    // (0.06, 0.08) has length 0.1 as well. A resting stick gives no value while running, and
    // without the run button the speed is 1 either way.
    const struct Case {
        engine::Vec2 axisValues;
        bool runHeld;
        std::optional<float> speed;
    } cases[] = {
        {{0.1f, 0}, true, 2.0f},      {{0.06f, 0.08f}, true, 2.0f}, {{0.02f, 0}, true, 1.0f},
        {{0, 0.05f}, true, 1.5f},     {{0, 0}, true, std::nullopt}, {{0.1f, 0}, false, 1.0f},
        {{0, 0}, false, 1.0f},
    };
    for (const Case& c : cases) {
        const std::optional<float> speed = TapwellControlsCanvasPanel::IdleSpeed(c.axisValues, c.runHeld);
        // Stops the test on a mismatch, so the expected speed below is read only when there is
        // one.
        ASSERT_EQ(speed.has_value(), c.speed.has_value()) << c.axisValues.x << "," << c.axisValues.y;
        if (speed) {
            EXPECT_NEAR(*speed, *c.speed, 1e-5f) << c.axisValues.x << "," << c.axisValues.y;
        }
    }
}

// The run button sets both axes to 3 while held; the idle animation hears the joystick each frame.
TEST_F(TouchPanelTest, TheRunButtonSpeedsTheJoystickUpWhileHeldAndTheIdleAnimationFollows) {
    frames(1);
    RecordingWeaponState& states = hold("Pistol", E_WeaponType::ThrermalWeapon, E_FireType::SingleShot, 5);
    const engine::OnScreenJoystick& stick = *panel_->joystick;
    const auto speedIs = [&stick](float speed) { return stick.xAxis.speed == speed && stick.yAxis.speed == speed; };
    frames(1);
    // Has to stop the test when nothing was sent, because back() on an empty vector is undefined.
    ASSERT_FALSE(states.idleSpeeds.empty());
    EXPECT_EQ(states.idleSpeeds.back(), 1.0f);  // walking

    touchNextFrame(engine::TouchPhase::Began, kRun, 1);
    frames(1);
    EXPECT_TRUE(panel_->isPressRunBtn);
    EXPECT_TRUE(speedIs(TapwellControlsCanvasPanel::kRunAxisSpeed));
    states.idleSpeeds.clear();
    frames(1);
    EXPECT_TRUE(states.idleSpeeds.empty());  // the stick rests: nothing is sent
    // Pushes the stick directly, 90 above its centre, which is the full range. The run finger
    // stays down meanwhile.
    panel_->joystick->pointerDown({200, 290});
    frames(1);
    ASSERT_FALSE(states.idleSpeeds.empty());
    // 3 / 64 is 0.046875, and times 30 that is 1.40625. It lies between the limits of 1 and 2, so
    // neither of them can hide a wrong value.
    EXPECT_NEAR(states.idleSpeeds.back(), 30.0f * 3.0f / 64.0f, 1e-5f);  // m of a full push at 64 frames a second

    touchNextFrame(engine::TouchPhase::Moved, kFreeScreen, 1);  // slides off the button
    frames(1);
    // Unlike the fire button, the run button ends its hold when the finger slides off. The stick
    // is still pushed fully, yet the idle speed falls back to 1.
    EXPECT_FALSE(panel_->isPressRunBtn);
    EXPECT_TRUE(speedIs(TapwellControlsCanvasPanel::kWalkAxisSpeed));
    EXPECT_EQ(states.idleSpeeds.back(), 1.0f);
    touchNextFrame(engine::TouchPhase::Moved, kRun, 1);
    frames(1);
    touchNextFrame(engine::TouchPhase::Ended, kRun, 1);
    frames(1);
    EXPECT_FALSE(panel_->isPressRunBtn);
    EXPECT_TRUE(speedIs(TapwellControlsCanvasPanel::kWalkAxisSpeed));
}

TEST_F(TouchPanelTest, TheSkipControlsStopTheTrailerOnlyWhileItPlaysAndSomeoneListens) {
    // Stop must be heard only when the trailer plays and a listener is there. The skip button lies
    // within the full-screen area too, so hearing 1 also shows that a single control took the tap.
    const struct Case {
        engine::Vec2 control;
        bool listening, playing;
        int heard;
    } cases[] = {
        {kSkip, true, true, 1},      {kSkip, true, false, 0},      {kSkip, false, true, 0},
        {kSkipArea, true, true, 1},  {kSkipArea, true, false, 0},  {kSkipArea, false, true, 0},
    };
    auto& listener = engine::createObject("Opening").addComponent<StopListener>();
    frames(1);
    for (const Case& c : cases) {
        listener.heard = 0;
        if (c.listening) MSGManager::Instance().Stop.add(listener, &StopListener::hear);
        if (c.playing) panel_->video->play();
        tap(c.control);
        EXPECT_EQ(listener.heard, c.heard) << c.control.x << " listening " << c.listening << " playing " << c.playing;
        // Listeners and playback are undone after each row; a listener left over would be heard in
        // the rows that expect silence.
        MSGManager::Instance().Stop.clear();
        panel_->video->stop();
    }
}

TEST_F(TouchPanelTest, TheMapFlipsOnlyWhileNoMenuHoldsTheWorld) {
    const struct Case {
        // The map still flips at 0.02 and no longer at 0.01, so the limit lies between the two or
        // at one of them.
        float timeScale;
        bool flips;
    } cases[] = {{1.0f, true}, {0.02f, true}, {0.01f, false}, {0.0f, false}};
    frames(1);
    for (const Case& c : cases) {
        engine::time().setScale(c.timeScale);
        const bool before = panel_->MapObj->activeSelf();
        tap(kMap);
        // Unequal to flips means the opposite of before when a flip is due, and before itself when
        // not. Starting hidden, the map is shown, hidden again and then stays hidden twice.
        EXPECT_EQ(panel_->MapObj->activeSelf(), before != c.flips) << c.timeScale;
    }
}

// The controller's weapon menu and settings toggles come with the menus; here the panel reaches
// for the controller's instance (left out, so its missing link is logged) only while the map is hidden.
TEST_F(TouchPanelTest, BagAndSettingsCallTheControllerOnlyWhileTheMapIsHidden) {
    const struct Case {
        engine::Vec2 control;
        bool mapShown;
        bool called;
    } cases[] = {{kBag, false, true}, {kBag, true, false}, {kSetting, false, true}, {kSetting, true, false}};
    // Emptied once for all rows, because the controller stays while the panels are rebuilt. Each
    // call by a panel then shows up as a line in the log.
    controller_->instance.reset();
    for (const Case& c : cases) {
        // A panel of its own for each case: a missing link is logged once per panel.
        engine::destroy(*canvas_);
        buildPanel();
        frames(1);
        panel_->MapObj->setActive(c.mapShown);
        engine::audio().clearRecord();
        // Counted before the tap, so a call adds exactly one; the bool called is added as 1 or 0.
        const size_t missing = engine::log().count("TapwellControlsCanvasPanel.inputt2.instance is missing");
        tap(c.control);
        EXPECT_EQ(engine::log().count("TapwellControlsCanvasPanel.inputt2.instance is missing"), missing + c.called)
            << c.control.x << " map " << c.mapShown;
        // The click sounds even when the shown map keeps the call from happening.
        EXPECT_EQ(clickSounds(), 1) << c.control.x;
    }
}

TEST_F(TouchPanelTest, EveryButtonPlaysTheClickSoundAndTheHoldControlsDoNot) {
    const struct Case {
        const char* name;
        engine::Vec2 at;
        int clicks;
    } cases[] = {
        {"reload", kReload, 1}, {"jump", kJump, 1}, {"bag", kBag, 1},       {"settings", kSetting, 1},
        {"map", kMap, 1},       {"skip", kSkip, 1}, {"fire", kFire, 0},     {"run", kRun, 0},
        {"skip area", kSkipArea, 0},
    };
    frames(1);
    hold("Pistol", E_WeaponType::ThrermalWeapon, E_FireType::SingleShot, 5);
    for (const Case& c : cases) {
        // The sound count covers the whole record, so the clicks of earlier rows have to go first.
        engine::audio().clearRecord();
        tap(c.at);
        EXPECT_EQ(clickSounds(), c.clicks) << c.name;
    }
}

TEST_F(TouchPanelTest, TheCrosshairIsPublishedWhenThePanelStartsAndReadsEmptyOnceItIsGone) {
    // The panel has been added but no frame has run, so it has not started and nothing is
    // published yet.
    EXPECT_EQ(TapwellControlsCanvasPanel::CrossHair.get(), nullptr);
    TapwellControlsCanvasPanel::ShowCrossHair(false);  // nothing to show yet: nothing happens
    frames(1);
    ASSERT_EQ(TapwellControlsCanvasPanel::CrossHair.get(), panel_->crossHair.get());
    TapwellControlsCanvasPanel::ShowCrossHair(false);
    EXPECT_FALSE(panel_->crossHair->object().activeSelf());
    TapwellControlsCanvasPanel::ShowCrossHair(true);
    EXPECT_TRUE(panel_->crossHair->object().activeSelf());
    engine::destroy(*canvas_);
    // The panel is gone after this frame, and the static link has to read null instead of pointing
    // at a dead image.
    frames(1);
    EXPECT_EQ(TapwellControlsCanvasPanel::CrossHair.get(), nullptr);
    // Nothing is checked after this call; the test only needs it to return with the crosshair
    // gone.
    TapwellControlsCanvasPanel::ShowCrossHair(true);
}
