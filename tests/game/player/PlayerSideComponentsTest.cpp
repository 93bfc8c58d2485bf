/*
 * Exercises the small components around the player one at a time: facing, box under the feet,
 * footsteps, saved place, hand bones, hand targets and rescue from a bad height. A test builds the
 * few objects its component links to, runs frames so that it starts and updates, then reads back
 * transforms, collider sizes or sound settings. Several inputs and results are static or global
 * (the published facing, the tall-box flag, the lift flag, the preferences, the time scale), so
 * the order of writes and frames matters.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/HPController.h"
#include "game/level/LIFT.h"
#include "game/player/CheackForwor.h"
#include "game/player/CheackPlayTall.h"
#include "game/player/CheckTallBox.h"
#include "game/player/InputT2.h"
#include "game/player/LHandLocation.h"
#include "game/player/StepContorl.h"
#include "game/player/bodyInit.h"
#include "game/player/handBone.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathExpect.h"

using testsupport::EngineTest;
using testsupport::kFrame;
using engine::near;

class PlayerSideComponentsTest : public EngineTest {};

namespace {

// Made a trigger so that it reports overlaps without pushing anything away. The collider is
// returned so that the caller can place the zone through its transform.
engine::BoxCollider& zone(const char* tag) {
    engine::SceneObject& object = engine::createObject("Zone");
    object.setTag(tag);
    engine::BoxCollider& collider = object.addComponent<engine::BoxCollider>();
    collider.isTrigger = true;
    return collider;
}

}  // namespace

TEST_F(PlayerSideComponentsTest, TheFacingKeepsTheCamerasHeadingWithoutItsPitchAndIsPublished) {
    engine::SceneObject& target = engine::createObject("AITarget");
    engine::SceneObject& camera = engine::createObject("Main Camera");
    // Pitch and heading are both non-zero, so a facing that merely inherited the camera's rotation
    // would look 30 degrees off the level and fail the last check.
    camera.transform().setLocalEulerAngles({30.0f, 40.0f, 0.0f});
    engine::SceneObject& facing = engine::createObject("forword");
    facing.transform().setParent(&camera.transform(), false);
    facing.addComponent<CheackForwor>().camer = &camera.transform();
    frames(1);

    EXPECT_EQ(CheackForwor::plPos.get(), &facing.transform());
    EXPECT_EQ(CheackForwor::aiTarget.get(), &target.transform());
    EXPECT_TRUE(near(facing.transform().forward(), engine::Quat::fromEuler({0.0f, 40.0f, 0.0f}) * engine::Vec3::forward()));
}

// The facing and the chase point are published independently: the first must not wait for the
// second. Three frames show that the lookup stays empty on later updates as well.
TEST_F(PlayerSideComponentsTest, WithoutAnAITargetTheFacingIsStillPublishedAndNoChasePoint) {
    engine::SceneObject& facing = engine::createObject("forword");
    facing.addComponent<CheackForwor>().camer = &engine::createObject("Main Camera").transform();
    frames(3);
    EXPECT_EQ(CheackForwor::plPos.get(), &facing.transform());
    EXPECT_EQ(CheackForwor::aiTarget.get(), nullptr);
}

// Walks a foot trigger through a zone with another tag, then the tall one, then clear of both, so
// the tag rather than mere contact has to cause the growth.
TEST_F(PlayerSideComponentsTest, ATallBoxZoneGrowsTheChaseBoxUntilThePlayerLeavesIt) {
    zone("Ground").transform().setPosition({3.0f, 0.0f, 0.0f});
    zone("TallBox").transform().setPosition({6.0f, 0.0f, 0.0f});
    engine::BoxCollider& chaseBox = engine::createObject("AITarget").addComponent<engine::BoxCollider>();
    chaseBox.size = engine::Vec3{0.1f, 1.0f, 0.1f};
    engine::SceneObject& feet = engine::createObject("TallBoxCheck");
    feet.addComponent<engine::BoxCollider>().isTrigger = true;
    // Kinematic, so the feet stay where standAt puts them instead of falling, while the body still
    // takes part in trigger overlaps.
    feet.addComponent<engine::Rigidbody>().isKinematic = true;
    CheckTallBox& tallBox = feet.addComponent<CheckTallBox>();
    tallBox.AiTatgetCollider = &chaseBox;
    const auto standAt = [&](float x) {
        feet.transform().setPosition({x, 0.0f, 0.0f});
        // Overlaps are found by the physics step, not by the move itself, so a few frames must
        // pass before the result is read.
        frames(4);
    };

    standAt(3.0f);
    EXPECT_FALSE(CheckTallBox::StandBox);
    standAt(6.0f);
    EXPECT_TRUE(near(chaseBox.size.get(), {1.3f, 5.0f, 1.3f}));
    EXPECT_TRUE(tallBox.isBoxTall);
    EXPECT_TRUE(CheckTallBox::StandBox);
    // Six units from the tall zone. The box has to return to the size it was given above, 0.1 by 1
    // by 0.1.
    standAt(0.0f);
    EXPECT_TRUE(near(chaseBox.size.get(), {0.1f, 1.0f, 0.1f}));
    EXPECT_FALSE(tallBox.isBoxTall);
    EXPECT_FALSE(CheckTallBox::StandBox);
}

// Speed is distance over the sample time: 0.9 m in 0.5 s is 1.8 m/s, which is expected as pitch
// 0.6. Silence comes about in different ways: standing drops volume and pitch to 0, the air mutes
// at pitch 1, and a nearly stopped world mutes but keeps the walking pitch.
TEST_F(PlayerSideComponentsTest, FootstepsFollowTheSpeedOfEachSample) {
    struct Case {
        const char* name;
        float moved;  // metres in the first sample
        bool grounded;
        float timeScale;
        float volume;
        float pitch;
    };
    const Case cases[] = {
        {"walking", 0.9f, true, 1.0f, 1.0f, 0.6f},
        {"standing", 0.0f, true, 1.0f, 0.0f, 0.0f},
        {"in the air", 0.9f, false, 1.0f, 0.0f, 1.0f},
        {"world all but stopped", 0.9f, true, 0.0625f, 0.0f, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject& rig = engine::createObject("Step");
        engine::AudioSource& sound = rig.addComponent<engine::AudioSource>();
        // Starts audible, so the cases that expect volume 0 pass only if the component mutes the
        // source.
        sound.setVolume(1.0f);
        InputT2& controller = engine::createObject("Controller").addComponent<InputT2>();
        // Switched off so that it serves as a plain holder of isGrounded and its own update does
        // not replace the value set below.
        controller.setEnabled(false);
        controller.isGrounded = c.grounded;
        StepContorl& steps = rig.addComponent<StepContorl>();
        steps.t2 = &controller;
        steps.timming = 0.5f;
        engine::time().setScale(c.timeScale);
        // Lets the component start at the origin; moved any earlier, the rig would show no
        // distance in the first sample.
        frames(1);
        rig.transform().setPosition({c.moved, 0.0f, 0.0f});
        // The sample runs on scaled time, so slow motion needs more frames: with frames of 1/64 s
        // it is 33 at full speed and 513 at scale 0.0625. The extra one carries the count past 0.5
        // s.
        const int sampleFrames = static_cast<int>(0.5f / (kFrame * c.timeScale)) + 1;
        frames(sampleFrames);
        EXPECT_FLOAT_EQ(sound.volume(), c.volume);
        EXPECT_NEAR(sound.pitch(), c.pitch, 1e-4f);
        engine::time().setScale(1.0f);
        // Destroyed and given a frame to go, so that the next case starts with a single step
        // source.
        engine::destroy(rig);
        frames(1);
    }
}

// The unsaved half has to come first: the preferences are shared, and once the three keys are
// written a new body would be moved.
TEST_F(PlayerSideComponentsTest, TheBodyGoesToTheSavedPlaceOnlyWhenOneWasSaved) {
    engine::SceneObject& unsaved = engine::createObject("Body");
    unsaved.transform().setPosition({1.0f, 2.0f, 3.0f});
    unsaved.addComponent<bodyInit>();
    frames(1);
    EXPECT_TRUE(near(unsaved.transform().position(), {1.0f, 2.0f, 3.0f}));

    engine::preferences().setFloat("X", 4.0f);
    engine::preferences().setFloat("Y", -9.0f);
    engine::preferences().setFloat("Z", 6.5f);
    engine::SceneObject& saved = engine::createObject("Body");
    saved.addComponent<bodyInit>();
    frames(1);
    EXPECT_TRUE(near(saved.transform().position(), {4.0f, -9.0f, 6.5f}));
}

// The bones start unrotated, so after one frame their local rotation equals the quarter turn
// itself.
TEST_F(PlayerSideComponentsTest, TheHandBonesTurnAQuarterAboutTheirXAxisAtStart) {
    engine::SceneObject& hands = engine::createObject("Hands");
    handBone& bones = hands.addComponent<handBone>();
    bones.hand_l = &engine::createObject("hand_l").transform();
    bones.hand_r = &engine::createObject("hand_r").transform();
    frames(1);
    const engine::Quat quarter = engine::Quat::fromAxisAngle({1.0f, 0.0f, 0.0f}, 90.0f);
    EXPECT_TRUE(near(bones.hand_l->localRotation(), quarter));
    EXPECT_TRUE(near(bones.hand_r->localRotation(), quarter));
}

TEST_F(PlayerSideComponentsTest, AHandTargetSitsOnTheGripOnlyWhenOfferedOneAndNotSentBack) {
    struct Case {
        bool enable;
        bool isBack;
        bool onGrip;
    };
    // The four combinations of the two flags; only enable without isBack leads to the grip. After
    // the first case the target hangs on the grip, so the second also proves that it is taken off
    // again.
    const Case cases[] = {{true, false, true}, {true, true, false}, {false, false, false}, {false, true, false}};
    engine::SceneObject& grip = engine::createObject("LHand_Locator");
    grip.transform().setPosition({1, 2, 3});
    engine::SceneObject& rest = engine::createObject("Left Controller");
    rest.transform().setPosition({-1, 1, 0});
    engine::SceneObject& target = engine::createObject("IK_Lhand");
    LHandLocation& hand = target.addComponent<LHandLocation>();
    hand.lHandLocation = &grip.transform();
    hand.ikLocation = &rest.transform();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "enable " << c.enable << ", isBack " << c.isBack);
        hand.enable = c.enable;
        hand.isBack = c.isBack;
        // Pushed off its parent before every frame, so the component must clear the local offset
        // each time and not only when the parent changes.
        target.transform().setLocalPosition({0.3f, 0.1f, 0.2f});
        frames(1);
        EXPECT_EQ(target.transform().parent(), c.onGrip ? &grip.transform() : &rest.transform());
        EXPECT_TRUE(near(target.transform().position(), c.onGrip ? engine::Vec3{1, 2, 3} : engine::Vec3{-1, 1, 0}));
    }
}

namespace {

// A rig of full health at the local height under a parent at the origin, with rescue points at
// (10 + i, -12, 0), the nearest the first.
struct RescueRig {
    engine::SceneObject* rig;
    CheackPlayTall* rescue;
    HPController* health;
};

// Sets the static lift flag on every call, so no case inherits it from the one before. The parent
// at the origin makes the local height equal to the world height the rescue is judged by.
RescueRig rescueRig(float height, int points, bool liftDown) {
    LIFT::isDown = liftDown;
    engine::SceneObject& rig = engine::createObject("XR Origin 01");
    rig.transform().setParent(&engine::createObject("BornPoint").transform(), false);
    rig.transform().setLocalPosition({0.0f, height, 0.0f});
    HPController& health = rig.addComponent<HPController>();
    health.currentHp = 5000.0f;
    CheackPlayTall& rescue = rig.addComponent<CheackPlayTall>();
    for (int i = 0; i < points; ++i) {
        engine::SceneObject& point = engine::createObject("RescuePoint");
        // The height -12 lies inside the playable range of -21 to -8.5, so a rescued rig is not
        // due for another rescue. From x = 0 and height -8 the first point is about 10.8 away and
        // the second about 11.7.
        point.transform().setPosition({10.0f + static_cast<float>(i), -12.0f, 0.0f});
        rescue.targetPosArr.push_back(&point.transform());
    }
    return {&rig, &rescue, &health};
}

}  // namespace

// The first three rows cross the two height limits; the last three keep a bad height and take away
// one other condition each: the lift being down, the player being alive, a point to go to.
TEST_F(PlayerSideComponentsTest, APlayerOutOfThePlayableHeightsIsPutOnTheNearestRescuePointTwoSecondsLater) {
    struct Case {
        const char* name;
        float height;
        bool liftDown;
        bool dead;
        int points;
        bool moved;
    };
    const Case cases[] = {
        {"above -8.5", -8.0f, true, false, 3, true},
        {"in range", -9.0f, true, false, 3, false},
        {"below -21", -22.0f, true, false, 3, true},
        {"before the lift is down", -8.0f, false, false, 3, false},
        {"dead", -8.0f, true, true, 3, false},
        {"no rescue points", -8.0f, true, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RescueRig r = rescueRig(c.height, c.points, c.liftDown);
        if (c.dead) r.health->currentHp = 0.0f;
        frames(126);  // just under 2 s
        EXPECT_NEAR(r.rig->transform().position().y, c.height, 1e-4f);
        // Brings the total to 134 frames, about 2.09 s: past the wait, with room for the search
        // over three points.
        frames(8);
        EXPECT_EQ(static_cast<bool>(engine::near(r.rig->transform().position(), {10.0f, -12.0f, 0.0f})), c.moved);
        engine::destroy(*r.rig);
        frames(1);
    }
}

// Twelve points at five a frame take three frames (5, 5, 2). The rig must still be in place after
// the first, second and third frame of the search and stand on the nearest point after the fourth.
TEST_F(PlayerSideComponentsTest, TheRescueSearchLooksAtFivePointsAFrame) {
    const RescueRig r = rescueRig(-8.0f, 12, true);
    // The component has to start before its count is overwritten, or its start could set the count
    // again.
    frames(1);
    r.rescue->nowTime = 0.0f;  // the count is out: the search starts in this frame
    frames(1);
    for (int wait = 0; wait < 3; ++wait) {
        EXPECT_NEAR(r.rig->transform().position().y, -8.0f, 1e-4f) << "frame " << wait << " of the search";
        frames(1);
    }
    EXPECT_TRUE(engine::near(r.rig->transform().position(), {10.0f, -12.0f, 0.0f}));
    // The count is wound back to its full length, ready for another fall.
    EXPECT_FLOAT_EQ(r.rescue->nowTime, r.rescue->time);
}
