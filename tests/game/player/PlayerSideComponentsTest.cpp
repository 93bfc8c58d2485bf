#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/CheackForwor.h"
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
    camera.transform().setLocalEulerAngles({30.0f, 40.0f, 0.0f});
    engine::SceneObject& facing = engine::createObject("forword");
    facing.transform().setParent(&camera.transform(), false);
    facing.addComponent<CheackForwor>().camer = &camera.transform();
    frames(1);

    EXPECT_EQ(CheackForwor::plPos.get(), &facing.transform());
    EXPECT_EQ(CheackForwor::aiTarget.get(), &target.transform());
    EXPECT_TRUE(near(facing.transform().forward(), engine::Quat::fromEuler({0.0f, 40.0f, 0.0f}) * engine::Vec3::forward()));
}

TEST_F(PlayerSideComponentsTest, WithoutAnAITargetTheFacingIsStillPublishedAndNoChasePoint) {
    engine::SceneObject& facing = engine::createObject("forword");
    facing.addComponent<CheackForwor>().camer = &engine::createObject("Main Camera").transform();
    frames(3);
    EXPECT_EQ(CheackForwor::plPos.get(), &facing.transform());
    EXPECT_EQ(CheackForwor::aiTarget.get(), nullptr);
}

TEST_F(PlayerSideComponentsTest, ATallBoxZoneGrowsTheChaseBoxUntilThePlayerLeavesIt) {
    zone("Ground").transform().setPosition({3.0f, 0.0f, 0.0f});
    zone("TallBox").transform().setPosition({6.0f, 0.0f, 0.0f});
    engine::BoxCollider& chaseBox = engine::createObject("AITarget").addComponent<engine::BoxCollider>();
    chaseBox.size = engine::Vec3{0.1f, 1.0f, 0.1f};
    engine::SceneObject& feet = engine::createObject("TallBoxCheck");
    feet.addComponent<engine::BoxCollider>().isTrigger = true;
    feet.addComponent<engine::Rigidbody>().isKinematic = true;
    CheckTallBox& tallBox = feet.addComponent<CheckTallBox>();
    tallBox.AiTatgetCollider = &chaseBox;
    const auto standAt = [&](float x) {
        feet.transform().setPosition({x, 0.0f, 0.0f});
        frames(4);
    };

    standAt(3.0f);
    EXPECT_FALSE(CheckTallBox::StandBox);
    standAt(6.0f);
    EXPECT_TRUE(near(chaseBox.size.get(), {1.3f, 5.0f, 1.3f}));
    EXPECT_TRUE(tallBox.isBoxTall);
    EXPECT_TRUE(CheckTallBox::StandBox);
    standAt(0.0f);
    EXPECT_TRUE(near(chaseBox.size.get(), {0.1f, 1.0f, 0.1f}));
    EXPECT_FALSE(tallBox.isBoxTall);
    EXPECT_FALSE(CheckTallBox::StandBox);
}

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
        sound.setVolume(1.0f);
        InputT2& controller = engine::createObject("Controller").addComponent<InputT2>();
        controller.setEnabled(false);
        controller.isGrounded = c.grounded;
        StepContorl& steps = rig.addComponent<StepContorl>();
        steps.t2 = &controller;
        steps.timming = 0.5f;
        engine::time().setScale(c.timeScale);
        frames(1);
        rig.transform().setPosition({c.moved, 0.0f, 0.0f});
        const int sampleFrames = static_cast<int>(0.5f / (kFrame * c.timeScale)) + 1;
        frames(sampleFrames);
        EXPECT_FLOAT_EQ(sound.volume(), c.volume);
        EXPECT_NEAR(sound.pitch(), c.pitch, 1e-4f);
        engine::time().setScale(1.0f);
        engine::destroy(rig);
        frames(1);
    }
}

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
        target.transform().setLocalPosition({0.3f, 0.1f, 0.2f});
        frames(1);
        EXPECT_EQ(target.transform().parent(), c.onGrip ? &grip.transform() : &rest.transform());
        EXPECT_TRUE(near(target.transform().position(), c.onGrip ? engine::Vec3{1, 2, 3} : engine::Vec3{-1, 1, 0}));
    }
}
