/*
 * Tests the player controller InputT2 in two settings: a hand-built rig on a bare floor, and the
 * loaded game scene. Input reaches the controller by direct calls or as scripted events dated for
 * a coming frame, and frames() then runs the world so that the bindings and frame steps can react.
 * The results are read back from the controller's public fields, the transforms, the audio system
 * and the log. InputT2::isOpenAudio is static, so the tests that open this gate shut it again at
 * their end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/input/Input.h"
#include "engine/input/RayInteractor.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameSetup.h"
#include "game/enemies/HPController.h"
#include "game/framework/GameManager.h"
#include "game/level/Dark.h"
#include "game/level/GameScenes.h"
#include "game/player/InputT2.h"
#include "game/player/weapons/WeaponAttack.h"
#include "tests/game/GameSceneTest.h"
#include "tests/game/player/PlayerRig.h"
#include "tests/support/MathExpect.h"

using testsupport::kFrame;

namespace {

// The player rig standing on a floor 20 m across with its top at y = 0, and the fade plane.
class PlayerRigTest : public testsupport::EngineTest {
protected:
    // No frame has run when this returns. A test can therefore still change the rig before the
    // controller's start step, as the pose table and missing pistol tests do; the others run a
    // frame or more first.
    void SetUp() override {
        EngineTest::SetUp();
        GameSetup::registerAll();
        player_ = testsupport::PlayerRig::build();
    }

    // A scripted backend that is already in place is kept, so later calls add to the same script.
    // With another backend, or none, the cast gives null and a scripted one is installed.
    static engine::ScriptedInputBackend& script() {
        if (auto* scripted = dynamic_cast<engine::ScriptedInputBackend*>(engine::input().backend())) return *scripted;
        return engine::input().useScriptedBackend();
    }
    // The event is dated one frame ahead, so nothing happens until the caller runs that frame.
    static void actionNextFrame(const char* action, engine::ActionPhase phase, engine::ActionValue value = 1.0f) {
        script().atFrame(engine::time().frameCount() + 1, engine::ActionEvent{action, phase, value});
    }
    // Sends Started and runs the frame that delivers it. No Canceled follows, so four pushes are
    // four Started events in a row.
    static void push(const char* action) {
        actionNextFrame(action, engine::ActionPhase::Started);
        frames(1);
    }

    void setFade(engine::Color color) { player_.fadePlane->material().color = color; }
    float rigY() const { return player_.rig->transform().position().y; }

    testsupport::PlayerRig player_;
};

}  // namespace

// InputB is called directly and no frame runs between setting the fields and checking them, so the
// controller cannot work out isGrounded anew and overwrite the case.
TEST_F(PlayerRigTest, AJumpIsRefusedOffTheGroundAndWhileTheScreenIsExactlyBlack) {
    struct Case {
        bool grounded;
        engine::Color fade;
        bool jumps;
    };
    // Black means exactly {0, 0, 0, 1}: an alpha of 0.999 or a red of 0.01 is already enough to
    // let the jump through.
    const Case cases[] = {
        {true, {0, 0, 0, 0}, true},
        {false, {0, 0, 0, 0}, false},
        {true, {0, 0, 0, 1}, false},
        {true, {0, 0, 0, 0.999f}, true},  // the death and end fades never meet the test
        {true, {0.01f, 0, 0, 1}, true},
    };
    // Lets the start step finish before the cases overwrite the fields.
    frames(2);
    for (const Case& c : cases) {
        // Clears what the last case left. After a granted jump isJump would still be true and the
        // speed 9.5, and a refusal could not be told from a jump.
        player_.controller->isJump = false;
        player_.controller->JumpVelocity = 0.0f;
        player_.controller->isGrounded = c.grounded;
        setFade(c.fade);
        player_.controller->InputB();
        EXPECT_EQ(player_.controller->isJump, c.jumps) << c.grounded << " " << c.fade.a;
        // A granted jump starts at 9.5; a refused one leaves the speed at the zero set above.
        EXPECT_EQ(player_.controller->JumpVelocity, c.jumps ? 9.5f : 0.0f);
    }
}

TEST_F(PlayerRigTest, AJumpSlowsByTenMetresPerSecondAndEndsWhenTheControllerFindsGround) {
    // Gives the rig time to settle, since a press off the ground would be refused and the rest of
    // the test would mean nothing.
    frames(8);
    ASSERT_TRUE(player_.controller->isGrounded);
    push("RightB");
    ASSERT_TRUE(player_.controller->isJump);
    // The frame that takes the press already slows the jump once: at 64 frames a second 10 / 64 =
    // 0.156, so 9.5 becomes about 9.344.
    EXPECT_FLOAT_EQ(player_.controller->JumpVelocity, 9.5f - 10.0f * kFrame);
    float highest = 0.0f;
    // Starts at 1 because push() has already run one frame of the jump. The limit of 200 frames,
    // about 3 s, ends the loop if no landing comes.
    int airborne = 1;
    while (player_.controller->isJump && airborne < 200) {
        const float before = player_.controller->JumpVelocity;
        frames(1);
        ++airborne;
        highest = std::max(highest, rigY());
        // The landing frame is left out because it sets the speed to the resting value instead of
        // slowing it once more.
        if (player_.controller->isJump) {
            EXPECT_FLOAT_EQ(player_.controller->JumpVelocity, before - 10.0f * kFrame);
        }
    }
    EXPECT_FALSE(player_.controller->isJump);
    // On the ground the speed rests at -9.8, not at zero.
    EXPECT_EQ(player_.controller->JumpVelocity, -9.8f);
    // Rising at 9.5 - 3 m/s, slowing by 10 m/s each second: about 2.1 m up, back after about 1.3 s.
    EXPECT_NEAR(highest, 6.5f * 6.5f / 20.0f, 0.15f);
    // From 6.5 m/s up to 6.5 m/s down at 10 m/s each second takes 13 / 10 = 1.3 s, about 83
    // frames; the tolerance allows some six frames either way.
    EXPECT_NEAR(static_cast<float>(airborne) * kFrame, 1.3f, 0.1f);
    EXPECT_NEAR(rigY(), 0.0f, 0.06f);
}

// Traced with the floor at 0: from -3.5 the probe starts at -2.5, still below the floor, so the
// rig climbs to -2.5 and then to -1.5. There the probe starts at -0.5 and the rig climbs once
// more, to -0.5. Now it starts at 0.5, finds the floor below it, and the climb stops.
TEST_F(PlayerRigTest, TheFallThroughRescueClimbsOneMetreAFrameUntilTheLevelIsBelow) {
    frames(1);
    player_.rig->transform().setPosition({0, -3.5f, 0});
    frames(1);
    EXPECT_NEAR(rigY(), -2.5f, 0.06f);
    frames(1);
    EXPECT_NEAR(rigY(), -1.5f, 0.06f);
    frames(1);
    EXPECT_NEAR(rigY(), -0.5f, 0.06f);  // the probe from 1 m above now meets the floor
    frames(1);
    EXPECT_LE(rigY(), -0.5f);
}

// The turns are checked as a round trip, and the height as steps from a stored start, so the last
// part does not depend on where the rig puts the foot box.
TEST_F(PlayerRigTest, TheFootBoxTurnsAndMovesOncePerPush) {
    frames(2);
    const engine::Quat rest = player_.feet->transform().rotation();
    for (int i = 0; i < 4; ++i) push("LeftStickLeft");
    // Angles read from 0 up to 360, so four turns of 10 degrees to the left of zero come out as
    // 320, not -40.
    EXPECT_TRUE(near(player_.feet->transform().eulerAngles(), engine::Vec3{0, 320, 0}));
    for (int i = 0; i < 4; ++i) push("LeftStickRight");
    EXPECT_TRUE(near(player_.feet->transform().rotation(), rest));

    const float startY = player_.feet->transform().position().y;
    push("LeftStickUp");
    actionNextFrame("LeftStickUp", engine::ActionPhase::Performed);  // held: no further step
    frames(3);
    EXPECT_NEAR(player_.feet->transform().position().y, startY + 0.1f, 1e-5f);
    push("LeftStickDown");
    push("LeftStickDown");
    // The box stood 0.1 above the start, and two steps of 0.1 down bring it to 0.1 below.
    EXPECT_NEAR(player_.feet->transform().position().y, startY - 0.1f, 1e-5f);
}

// The phases build on each other, so their order matters: shut, opened for a limited time while
// the screen is black, quiet again, then released for good by the first colour that is not black.
TEST_F(PlayerRigTest, TheSoundGateFollowsTheBlackPlaneOnlyUntilItFirstClears) {
    setFade({0, 0, 0, 1});  // the opening holds the screen black
    frames(3);
    EXPECT_EQ(engine::audio().masterVolume(), 0.0f);
    engine::audio().setMasterVolume(1.0f);
    frames(1);
    EXPECT_EQ(engine::audio().masterVolume(), 0.0f);  // held shut every frame until the gate opens

    InputT2::isOpenAudio = true;
    frames(1);
    EXPECT_EQ(engine::audio().masterVolume(), 1.0f);
    // With the frame before, this makes 32 frames, which is 0.5 s at 64 frames a second; the two
    // frames after it go past the limit.
    frames(31);
    EXPECT_EQ(engine::audio().masterVolume(), 1.0f);  // 0.5 s of sound
    frames(2);
    EXPECT_EQ(engine::audio().masterVolume(), 0.0f);  // then quiet while the plane stays black
    setFade({0, 0, 0, 0.98f});                         // the fade begins
    frames(1);
    EXPECT_EQ(engine::audio().masterVolume(), 1.0f);
    setFade({0, 0, 0, 1});  // later black screens leave the sound alone
    frames(10);
    EXPECT_EQ(engine::audio().masterVolume(), 1.0f);
    // The gate is static, so it is shut again for whatever test runs next.
    InputT2::isOpenAudio = false;
}

// The fade plane keeps the colour the rig gives it instead of being set to black, so the
// half-second limit does not apply. Forty frames are enough to show this, because the limit would
// fall at 32.
TEST_F(PlayerRigTest, TheSoundGateOpenedAfterTheFadeStartedGivesSoundAtOnceAndForGood) {
    frames(3);
    // Until the gate opens there is silence, even though the screen is not black.
    EXPECT_EQ(engine::audio().masterVolume(), 0.0f);
    InputT2::isOpenAudio = true;
    for (int i = 0; i < 40; ++i) {
        frames(1);
        EXPECT_EQ(engine::audio().masterVolume(), 1.0f) << i;
    }
    InputT2::isOpenAudio = false;
}

TEST_F(PlayerRigTest, TheRollIsClearedEveryFrame) {
    frames(1);
    player_.rig->transform().setLocalEulerAngles({10, 20, 30});
    frames(1);
    // Pitch and yaw come through the frame unchanged; only the z angle is taken back to 0.
    EXPECT_TRUE(near(player_.rig->transform().localEulerAngles(), engine::Vec3{10, 20, 0}));
}

// The models must be on the rack before the first frame, because the start step fills the tables
// then.
TEST_F(PlayerRigTest, PoseTablesRecordTheRackOnceAndThePistolInHand) {
    for (const char* name : {"Rifle", "Shotgun", "Rifle"}) {
        engine::SceneObject& model = engine::createObject(name);
        model.transform().setParent(&player_.rack->transform(), false);
        // Names beginning with R go to x = 1 and the other to x = 2, so each recorded position
        // shows which model it came from.
        model.transform().setLocalPosition({name[0] == 'R' ? 1.0f : 2.0f, 0, 0});
        model.transform().setLocalScale({0.5f, 0.5f, 0.5f});
    }
    player_.rack->transform().child(2).setLocalPosition({9, 9, 9});  // a second "Rifle" is not recorded again
    player_.pistol->transform().setLocalPosition({0.1f, 0.2f, 0.3f});
    frames(1);
    EXPECT_EQ(player_.controller->BackWeaponPos("Rifle"), (engine::Vec3{1, 0, 0}));
    EXPECT_EQ(player_.controller->BackWeaponPos("Shotgun"), (engine::Vec3{2, 0, 0}));
    EXPECT_EQ(player_.controller->BackWeaponPos("Pistol"), (engine::Vec3{0.1f, 0.2f, 0.3f}));
    // A name that was not recorded gives a zero position and the identity rotation instead of
    // failing.
    EXPECT_EQ(player_.controller->BackWeaponPos("KUKRI"), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(player_.controller->BackWeaponRot("KUKRI"), engine::Quat::identity());
    EXPECT_TRUE(engine::log().contains("Shotgun:(2, 0, 0)"));
    EXPECT_TRUE(engine::log().contains("Pistol:(0.1, 0.2, 0.3)"));
    EXPECT_EQ(player_.controller->weaponLoaclScaleDic.at("Rifle"), (engine::Vec3{0.5f, 0.5f, 0.5f}));
}

// A missing pistol ends the start there, after the rack: nothing later in the start is done.
TEST_F(PlayerRigTest, WithoutAPistolTheRackIsStillRecorded) {
    engine::SceneObject& rifle = engine::createObject("Rifle");
    rifle.transform().setParent(&player_.rack->transform(), false);
    rifle.transform().setLocalPosition({1, 2, 3});
    // Cleared before the first frame, so that the start step itself meets the missing link.
    player_.controller->pistol = {};
    frames(1);
    EXPECT_EQ(player_.controller->BackWeaponPos("Rifle"), (engine::Vec3{1, 2, 3}));
    EXPECT_EQ(player_.controller->BackWeaponPos("Pistol"), (engine::Vec3{0, 0, 0}));
    // canattack is set further on in the start, so it is still false when the start ends early.
    EXPECT_FALSE(player_.controller->canattack);
    EXPECT_EQ(engine::log().count("InputT2.started on \"XR Origin 01\": InputT2.pistol is missing"), 1u);
}

// The privacy panel is read in the second step of the frame: without it the rest of every frame
// is skipped (the right controller keeps the scale it was given), and it is logged once.
TEST_F(PlayerRigTest, AMissingLinkEndsEveryFrameStepThereAndIsLoggedOnce) {
    // Runs the start with every link in place, so that only the frame step meets the missing
    // panel.
    frames(1);
    player_.controller->secretpanelObj = {};
    engine::Transform& rightController = *player_.controller->_rightController;
    // A marker: a frame step that gets past the panel sets this scale back to one.
    rightController.setLocalScale({2, 2, 2});
    frames(10);
    EXPECT_EQ(rightController.localScale(), (engine::Vec3{2, 2, 2}));
    EXPECT_EQ(engine::log().count("InputT2.secretpanelObj is missing"), 1u);

    // The controller stays alive after the failure, and the next frame step runs through as soon
    // as the link is filled again.
    player_.controller->secretpanelObj = engine::createObject("SecretPanel");
    frames(1);
    EXPECT_EQ(rightController.localScale(), engine::Vec3::one());
}

// The hand's scale is one over the weapon's on each axis: 2, 4 and 0.5 give 0.5, 0.25 and 2.
TEST_F(PlayerRigTest, TheWeaponInHandKeepsItsRackScaleAndTheLeftHandTakesItsReciprocal) {
    engine::SceneObject& rifle = engine::createObject("Rifle");
    rifle.transform().setParent(&player_.rack->transform(), false);
    rifle.transform().setLocalScale({2, 4, 0.5f});
    // The rack scale is recorded in this frame, so the rifle must have its scale and hang on the
    // rack before it.
    frames(1);
    player_.controller->weaponInHand = &rifle.transform();
    rifle.transform().setLocalScale({3, 3, 3});  // an animation changed it
    frames(1);
    EXPECT_EQ(rifle.transform().localScale(), (engine::Vec3{2, 4, 0.5f}));
    EXPECT_TRUE(near(player_.leftHand->transform().localScale(), engine::Vec3{0.5f, 0.25f, 2}));

    // With no recorded scale the frame cannot put the old one back, so the zero on x stays and
    // reaches the reciprocal.
    player_.controller->weaponLoaclScaleDic.clear();
    rifle.transform().setLocalScale({0, 1, 1});  // no reciprocal: the hand keeps its scale
    frames(1);
    EXPECT_TRUE(near(player_.leftHand->transform().localScale(), engine::Vec3{0.5f, 0.25f, 2}));

    // This weapon is an exception by name: the hand takes a scale of one, even though the weapon's
    // x scale is still zero.
    rifle.setName("MultipleMachineGun");
    frames(1);
    EXPECT_EQ(player_.leftHand->transform().localScale(), engine::Vec3::one());
}

namespace {

// Works in the loaded game scene instead of the hand-built rig. Each test loads the scene itself,
// after SetUp has installed the scripted backend that press() writes to.
class PlayerSceneTest : public testsupport::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        installedPastFirstRunInTheLift();
        script_ = &engine::input().useScriptedBackend();
    }

    // Both arrive between this frame and the next, as a quick press does.
    void press(const char* action, bool releasedAtOnce = false) {
        // With releasedAtOnce both events carry the same frame number, Started first; otherwise
        // the release comes one frame after the press.
        const uint64_t next = engine::time().frameCount() + 1;
        script_->atFrame(next, engine::ActionEvent{action, engine::ActionPhase::Started, 1.0f});
        script_->atFrame(releasedAtOnce ? next : next + 1, engine::ActionEvent{action, engine::ActionPhase::Canceled, 0.0f});
    }
    static float rigY() { return InputT2::Instance()->transform().position().y; }
    // The floor of the lift, come down to the upper floor, where the rig stands.
    static constexpr float kLiftFloor = 8.0f;
    // Jumps and waits for the landing; the highest the rig got.
    float jump() {
        press("RightB");
        float highest = rigY();
        // The press is only delivered in the next frame, so isJump is still false when the loop
        // begins. The first two frames therefore run whatever it says, and after them the loop
        // ends with the landing.
        for (int frame = 0; frame < 200 && (frame < 2 || InputT2::Instance()->isJump); ++frame) {
            frames(1);
            highest = std::max(highest, rigY());
        }
        // Lets the rig settle, because callers compare its height with the floor right after this.
        frames(8);
        return highest;
    }
    // Counts plays in the audio record by object name, with each match adding one. The record
    // keeps earlier plays, so a total that stays the same means no new sound.
    static int landingSounds() {
        int count = 0;
        for (const engine::AudioRecordEntry& e : engine::audio().record()) {
            count += e.objectName == "LandingAudio" && e.kind == engine::AudioAction::Play;
        }
        return count;
    }

    // Borrowed from the input system, which owns the backend.
    engine::ScriptedInputBackend* script_ = nullptr;
};

}  // namespace

TEST_F(PlayerSceneTest, TheRigIsAuthoredAsTheControllerExpects) {
    loadGameScene();
    InputT2& controller = *InputT2::Instance();
    EXPECT_EQ(controller.object().name(), "XR Origin 01");
    EXPECT_EQ(controller.object().tag(), "Player");
    EXPECT_FALSE(controller.isFiring);
    // The manager, the controller's own instance field and Instance() must all lead to the same
    // object.
    EXPECT_EQ(GameManager::Instance->inputT2.get(), &controller);
    EXPECT_EQ(controller.instance.get(), &controller);
    EXPECT_TRUE(controller.canattack);
    ASSERT_TRUE(controller.leftController);
    EXPECT_EQ(controller.leftController->object().name(), "Left Controller");
    EXPECT_TRUE(controller.xrRayLeft && !controller.xrRayLeft->enabled());
    EXPECT_TRUE(controller.au && controller.player);
    EXPECT_EQ(controller.Colliders, std::vector<std::string>{""});
    frames(8);
    EXPECT_TRUE(controller.isGrounded);  // the level is under the rig from the first frame
}

// The first scene's controller must let go of its callbacks when it is replaced. A count of 2
// would mean that one press acts twice.
TEST_F(PlayerSceneTest, AReloadLeavesExactlyOneSetOfBindings) {
    loadGameScene();
    loadGameScene();
    for (const char* action : {"RightB", "RightA", "LeftTrigger", "RightTrigger", "LeftStickLeft", "HeadPosition"}) {
        EXPECT_EQ(engine::input().action(action).callbackCount(engine::ActionPhase::Started), 1u) << action;
    }
    EXPECT_EQ(engine::input().action("HeadPosition").callbackCount(engine::ActionPhase::Performed), 1u);
    EXPECT_EQ(engine::input().action("RightTrigger").callbackCount(engine::ActionPhase::Canceled), 1u);
}

TEST_F(PlayerSceneTest, ALandingIsFoundAgainstTheLevelAndItsSoundPlaysOnce) {
    loadGameScene();
    untilPlayBegins();
    frames(30);
    EXPECT_EQ(landingSounds(), 0);  // standing: the rig's own colliders are never taken for a landing
    const float highest = jump();
    EXPECT_GT(highest, kLiftFloor + 1.0f);
    EXPECT_NEAR(rigY(), kLiftFloor, 0.06f);
    EXPECT_EQ(landingSounds(), 1);
    // Standing on for another 30 frames must not play the sound again.
    frames(30);
    EXPECT_EQ(landingSounds(), 1);
}

// However quick the click, the trigger is down for one frame step, and that shoots once.
TEST_F(PlayerSceneTest, APressAndReleaseBetweenTwoFramesFiresOneShot) {
    loadGameScene();
    frames(200);  // the pistol's interval passes
    // Held by reference, so currentAmmo below is the live value after the shot, while the two
    // numbers stored here are copies from before it.
    const WeaponAttack& pistol = *InputT2::Instance()->attack;
    const int shotsBefore = InputT2::fireNumber;
    const int clipBefore = pistol.currentAmmo;
    press("RightTrigger", true);
    frames(30);
    EXPECT_EQ(InputT2::fireNumber, shotsBefore + 1);
    EXPECT_EQ(pistol.currentAmmo, clipBefore - 1);
    // Shows that the release was handled too, and not lost behind the press of the same frame.
    EXPECT_FALSE(InputT2::Instance()->isFiring);
}

TEST_F(PlayerSceneTest, ARevivedPlayerStandsUprightOnTheFloorAndCanJumpAgainAndAgain) {
    loadGameScene();
    untilPlayBegins();
    frames(16);
    InputT2& controller = *InputT2::Instance();
    HPController& health = *controller.pLayerhPController;
    health.Harm(5000, nullptr);
    frames(64);
    EXPECT_GT(engine::angleBetween(controller.transform().up(), engine::Vec3::up()), 80.0f);  // lying down

    // Health is written straight to the field with no call to the controller, which has to notice
    // the recovery in its own frame steps.
    health.currentHp = HPController::kPlayerMaxHp;  // healed whole
    frames(16);
    EXPECT_LT(engine::angleBetween(controller.transform().up(), engine::Vec3::up()), 0.01f);
    EXPECT_NEAR(rigY(), kLiftFloor, 0.06f);
    EXPECT_TRUE(controller.isGrounded);
    // The second jump shows that the landing of the first left the controller ready to jump again.
    for (int i = 0; i < 2; ++i) {
        EXPECT_GT(jump(), kLiftFloor + 1.0f) << "jump " << i;
        EXPECT_NEAR(rigY(), kLiftFloor, 0.06f);
    }
}
