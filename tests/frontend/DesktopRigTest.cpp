#include "frontend/DesktopRig.h"

#include "engine/input/LocomotionProvider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathExpect.h"

using engine::Quat;
using engine::Transform;
using engine::Vec3;
using frontend::DesktopRig;

namespace {

// A headset rig as the game's scene has it: rig > offset > camera and two hands.
class DesktopRigTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::setSize(800, 600);
        rig = &engine::createObject("Rig");
        rig->setTag("Player");
        offset = &engine::createObject("Camera Offset");
        offset->transform().setParent(&rig->transform(), false);
        offset->transform().setLocalPosition({0, 1.6f, 0});
        camera = &engine::createObject("Main Camera");
        camera->setTag(engine::Camera::kMainTag);
        camera->transform().setParent(&offset->transform(), false);
        camera->addComponent<engine::Camera>();
        right = &engine::createObject(DesktopRig::kRightHandName);
        right->transform().setParent(&offset->transform(), false);
        right->transform().setLocalPosition({0.2f, -0.4f, 0.3f});
    }

    engine::SceneObject* rig = nullptr;
    engine::SceneObject* offset = nullptr;
    engine::SceneObject* camera = nullptr;
    engine::SceneObject* right = nullptr;
};

std::vector<engine::PoseEvent> poses(const std::vector<engine::InputEvent>& events) {
    std::vector<engine::PoseEvent> result;
    for (const engine::InputEvent& e : events) {
        if (const auto* p = std::get_if<engine::PoseEvent>(&e)) result.push_back(*p);
    }
    return result;
}

}  // namespace

TEST_F(DesktopRigTest, TheHeadTurnsByTheLookAndIsReported) {
    DesktopRig desk;
    desk.look({30, 10});
    desk.look({0, 200});  // the pitch stops short of straight down
    std::vector<engine::InputEvent> events;
    desk.update(events);
    const Quat expected = Quat::fromEuler(DesktopRig::kPitchLimit, 30, 0);
    EXPECT_LT(engine::angleBetween(camera->transform().localRotation(), expected), 0.01f);
    const auto reported = poses(events);
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported[0].node, engine::HandNode::Head);
    EXPECT_LT(engine::angleBetween(reported[0].rotation, expected), 0.01f);
}

TEST_F(DesktopRigTest, TheRigGetsALocomotionProviderForTheSticks) {
    DesktopRig desk;
    std::vector<engine::InputEvent> events;
    desk.update(events);
    const auto* provider = rig->getComponent<engine::LocomotionProvider>();
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->head.get(), &camera->transform());
    EXPECT_EQ(provider->turnMode, engine::LocomotionProvider::TurnMode::Continuous);
    desk.update(events);
    EXPECT_EQ(rig->getComponents<engine::LocomotionProvider>().size(), 1u);
}

// The hand's ray meets the view ray through the cursor far ahead, so both point at the same thing.
TEST_F(DesktopRigTest, TheRightHandAimsWhereTheCursorPoints) {
    DesktopRig desk;
    desk.aim({700, 450});
    std::vector<engine::InputEvent> events;
    desk.update(events);
    const engine::Ray view = camera->getComponent<engine::Camera>()->screenPointToRay({700, 450});
    const Vec3 target = view.origin + view.direction * DesktopRig::kAimDistance;
    const Transform& hand = right->transform();
    const Vec3 toTarget = engine::normalized(target - hand.position());
    EXPECT_LT(engine::angleBetween(hand.forward(), toTarget), 0.05f);
    bool reported = false;
    for (const engine::PoseEvent& p : poses(events)) reported = reported || p.node == engine::HandNode::Right;
    EXPECT_TRUE(reported);
}
