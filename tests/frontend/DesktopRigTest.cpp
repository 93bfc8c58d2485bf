/*
 * Checks how mouse look and the cursor stand in for a headset and a hand. Look and aim only record
 * what the player did; update then turns the camera, points the right hand and appends the
 * matching pose events. The rig object is handed nothing, so it has to find the camera, the hand
 * and the player in the scene that the fixture builds. The last test runs the whole path from an
 * SDL motion to a physics hit.
 */
#include "frontend/DesktopRig.h"

#include <cmath>

#include "frontend/DesktopInput.h"

#include "engine/input/LocomotionProvider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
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
    // The base fixture goes first, since the objects below are made in its engine. The screen size
    // is fixed because view rays depend on it: the centre is (400, 300).
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::setSize(800, 600);
        rig = &engine::createObject("Rig");
        rig->setTag("Player");
        offset = &engine::createObject("Camera Offset");
        offset->transform().setParent(&rig->transform(), false);
        // Eye height. The camera has no offset of its own, so it sits at (0, 1.6, 0) with the rig
        // at the origin.
        offset->transform().setLocalPosition({0, 1.6f, 0});
        camera = &engine::createObject("Main Camera");
        camera->setTag(engine::Camera::kMainTag);
        camera->transform().setParent(&offset->transform(), false);
        camera->addComponent<engine::Camera>();
        // Created under the name the desktop rig exports, so the two cannot drift apart. There is
        // no left hand in this scene.
        right = &engine::createObject(DesktopRig::kRightHandName);
        right->transform().setParent(&offset->transform(), false);
        right->transform().setLocalPosition({0.2f, -0.4f, 0.3f});
    }

    // Refilled by SetUp for each test and pointing at objects that belong to the scene, so nothing
    // here deletes them.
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
    // x is the turn to the side and y the pitch. The looks add up, so the pitch would be 210
    // degrees and is held at the limit, while the turn stays at 30.
    desk.look({0, 200});  // the pitch stops short of straight down
    std::vector<engine::InputEvent> events;
    desk.update(events);
    const Quat expected = Quat::fromEuler(DesktopRig::kPitchLimit, 30, 0);
    EXPECT_LT(engine::angleBetween(camera->transform().localRotation(), expected), 0.01f);
    const auto reported = poses(events);
    ASSERT_FALSE(reported.empty());
    // The head's pose is the first one reported, and it carries the same rotation that the camera
    // received.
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
    // Updates run every frame, so the provider must be added once and then reused. A second one
    // would move the player twice.
    desk.update(events);
    EXPECT_EQ(rig->getComponents<engine::LocomotionProvider>().size(), 1u);
}

// The hand's ray meets the view ray through the cursor far ahead, so both point at the same thing.
TEST_F(DesktopRigTest, TheRightHandAimsWhereTheCursorPoints) {
    DesktopRig desk;
    // Away from the centre on both axes, so a hand that simply copied the camera's rotation would
    // fail.
    desk.aim({700, 450});
    std::vector<engine::InputEvent> events;
    desk.update(events);
    const engine::Ray view = camera->getComponent<engine::Camera>()->screenPointToRay({700, 450});
    // Hand and eye are in different places, so their rays can only cross at one distance. This is
    // the point on the view ray where they are meant to meet.
    const Vec3 target = view.origin + view.direction * DesktopRig::kAimDistance;
    const Transform& hand = right->transform();
    const Vec3 toTarget = engine::normalized(target - hand.position());
    // Measured from the hand and not from the eye, since the hand starts beside and below the
    // camera.
    EXPECT_LT(engine::angleBetween(hand.forward(), toTarget), 0.05f);
    bool reported = false;
    for (const engine::PoseEvent& p : poses(events)) reported = reported || p.node == engine::HandNode::Right;
    EXPECT_TRUE(reported);
}

// The player turns toward a creature with the captured mouse: the shot the game casts from the
// camera through the screen centre then meets it, and the gun in the right hand points at it.
TEST_F(DesktopRigTest, MouseLookTurnsTheViewSoTheCentreShotHitsTheCreatureUnderTheCrosshair) {
    constexpr float kDegrees = 30.0f;
    constexpr float kRadians = kDegrees * 3.14159265f / 180.0f;
    engine::SceneObject& creature = engine::createObject("Zombie");
    // Eight units away, 30 degrees to the right: x = 4 and z = 6.93. The collider's centre is at
    // 0.85 + 0.75 = 1.6, level with the eye, so a turn without any pitch is enough to hit it.
    creature.transform().setPosition({8 * std::sin(kRadians), 0.85f, 8 * std::cos(kRadians)});
    auto& body = creature.addComponent<engine::CapsuleCollider>();
    body.center = {0, 0.75f, 0};
    body.radius = 0.3f;
    body.height = 1.5f;
    frames(1);
    const engine::Vec2 centre{400, 300};
    // The ray is built anew at each call, so the same shot can be fired before and after the turn.
    const auto shot = [&](engine::RayHit& hit) {
        const engine::Ray ray = camera->getComponent<engine::Camera>()->screenPointToRay(centre);
        return engine::raycast(ray.origin, ray.direction, 100, hit);
    };
    engine::RayHit hit;
    ASSERT_FALSE(shot(hit)) << "the creature is off to the right at first";

    // Taken before the turn, in camera space, to compare with the same measure afterwards.
    const Vec3 handInView = camera->transform().inverseTransformPoint(right->transform().position());
    frontend::DesktopInput input(false);
    // Without capture the motion would move the pointer and add no look.
    input.setPointerCaptured(true, centre);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.type = SDL_MOUSEMOTION;
    // SDL reports whole pixels, so the wanted 30 degrees are turned into the nearest count. The
    // leftover is at most half a pixel's turn, well inside a capsule of radius 0.3 at this
    // distance.
    motion.motion.xrel = static_cast<int>(std::lround(kDegrees / frontend::DesktopInput::kLookDegreesPerPixel));
    input.handle(motion, 800, 600);
    DesktopRig desk;
    // Look and aim both come before the update, which turns them into the camera's rotation and
    // the hand's direction.
    desk.look(input.takeLook(0.0f));
    desk.aim(centre);
    std::vector<engine::InputEvent> events;
    desk.update(events);

    ASSERT_TRUE(shot(hit));
    EXPECT_EQ(&hit.collider->object(), &creature);
    const Transform& hand = right->transform();
    // The hand aims at a point kAimDistance along the view, while this measures toward the hit
    // itself. From a hand beside the eye the two directions differ slightly, hence a looser limit
    // than in the aiming test.
    EXPECT_LT(engine::angleBetween(hand.forward(), engine::normalized(hit.point - hand.position())), 0.5f);
    // The hand is carried with the view: the gun stays where it was on the screen.
    EXPECT_TRUE(near(camera->transform().inverseTransformPoint(hand.position()), handInView));
}
