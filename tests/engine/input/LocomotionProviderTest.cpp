/*
 * Pushes the two sticks and checks how far a rig with a child head walks or turns. push() sets an
 * action at once and sends no cancel, so the stick stays pushed through the frames that follow
 * until another value replaces it. With frames of 1/64 s, frames(64) is one second, and the
 * expected distances and angles follow from that.
 */
#include <vector>

#include "engine/input/LocomotionProvider.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "tests/engine/input/InputTest.h"
#include "tests/support/MathExpect.h"

using namespace engine;
using inputtest::InputTest;

namespace {

class LocomotionTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        SceneObject& rigObject = createObject("rig");
        SceneObject& headObject = createObject("head");
        headObject.transform().setParent(&rigObject.transform(), false);
        rig = rigObject.transform();
        head = headObject.transform();
        provider = rigObject.addComponent<LocomotionProvider>();
        // The head gives the walking direction and the pivot for turns, while the rig is what
        // moves.
        provider->head = head;
    }
    static void push(const char* action, Vec2 stick) { input().action(action).trigger(ActionPhase::Performed, stick); }
    float rigYaw() const { return rig->eulerAngles().y; }

    Ref<Transform> rig;
    Ref<Transform> head;
    Ref<LocomotionProvider> provider;
};

}  // namespace

// A full push covers 2 units a second, so half a push covers 1. Facing +x, a push to the right
// leads to -z. The stick (0.1, 0.1) has a length of about 0.14 and moves nothing.
TEST_F(LocomotionTest, TheMoveStickWalksAlongTheHeadsHorizontalFacing) {
    const struct Case {
        Vec3 headEuler;
        Vec2 stick;
        Vec3 afterOneSecond;
    } cases[] = {
        {{0, 0, 0}, {0, 1}, {0, 0, 2}},
        {{0, 90, 0}, {0, 1}, {2, 0, 0}},
        {{0, 90, 0}, {1, 0}, {0, 0, -2}},
        {{60, 0, 0}, {0, 1}, {0, 0, 2}},     // looking down still walks level
        {{90, 0, 0}, {0, 1}, {0, 0, 2}},     // straight down: the top of the head leads
        {{0, 0, 0}, {0, 0.5f}, {0, 0, 1}},
        {{0, 0, 0}, {0, 3}, {0, 0, 2}},      // longer than a full push counts as one
        {{0, 0, 0}, {0.1f, 0.1f}, {0, 0, 0}},  // inside the deadzone
    };
    for (const Case& c : cases) {
        // Puts the rig back at the origin so that the distances of the cases do not add up.
        rig->setPosition({});
        head->setLocalEulerAngles(c.headEuler);
        push("LeftStick", c.stick);
        frames(64);
        EXPECT_TRUE(near(rig->position(), c.afterOneSecond, 1e-3f)) << c.headEuler.x << "," << c.headEuler.y;
    }
}

// Going from 1.0 to 0.3 and back to 0.9 gives no second turn, as 0.3 is still outside the
// deadzone; 0.1 is inside, so the next 0.9 turns to 90.
TEST_F(LocomotionTest, SnapTurnsOncePerPushAndRearmsInsideTheDeadzone) {
    const struct Step {
        float turnX;
        float yaw;
    } steps[] = {
        {0.8f, 45}, {1.0f, 45}, {0.3f, 45}, {0.9f, 45}, {0.1f, 45}, {0.9f, 90}, {0.0f, 90}, {-0.6f, 45}, {0.0f, 45},
        {-1.0f, 0},
    };
    for (const Step& s : steps) {
        push("RightStick", {s.turnX, 0});
        // Several frames per step show that a stick held over does not turn again.
        frames(3);
        // Wrapped because the yaw returns to 0, where a tiny error could read as nearly 360.
        EXPECT_NEAR(mathf::wrapAngle180(rigYaw()), s.yaw, 1e-3f) << "stick " << s.turnX;
    }
}

// The yaw adds up over the steps at 90 degrees a second: 32 frames give 45, 64 at half push give
// 45 more, 0.1 lies in the deadzone, and 16 frames the other way take off 22.5, leaving 67.5.
TEST_F(LocomotionTest, ContinuousTurnGoesAtTurnSpeedTimesThePush) {
    provider->turnMode = LocomotionProvider::TurnMode::Continuous;
    const struct Step {
        float turnX;
        int frames;
        float yaw;
    } steps[] = {{1.0f, 32, 45}, {0.5f, 64, 90}, {0.1f, 64, 90}, {-1.0f, 16, 67.5f}};
    for (const Step& s : steps) {
        push("RightStick", {s.turnX, 0});
        frames(s.frames);
        EXPECT_NEAR(rigYaw(), s.yaw, 1e-2f) << "stick " << s.turnX;
    }
}

TEST_F(LocomotionTest, TurningKeepsTheHeadWhereItIs) {
    provider->snapTurnDegrees = 90;
    rig->setPosition({3, 0, 0});
    head->setLocalPosition({1, 1.7f, 0.5f});
    const Vec3 headBefore = head->position();
    push("RightStick", {1, 0});
    frames(1);
    EXPECT_TRUE(near(head->position(), headBefore, 1e-4f));
    // The head stands at (4, 1.7, 0.5). A turn of 90 degrees swings its level offset from (1, 0.5)
    // to (0.5, -1), so the rig has to move to (3.5, 0, 1.5) to keep it there.
    EXPECT_TRUE(near(rig->position(), {3.5f, 0, 1.5f}, 1e-4f));
    EXPECT_TRUE(near(head->forward(), Vec3::right(), 1e-4f));
}

TEST_F(LocomotionTest, ASettingThatIsNotFiniteStopsItWithALogLine) {
    provider->moveSpeed = std::numeric_limits<float>::quiet_NaN();
    push("LeftStick", {0, 1});
    frames(2);
    EXPECT_EQ(rig->position(), Vec3{});
    // Two frames ran but one line is logged, so a bad setting does not fill the log.
    EXPECT_EQ(log().count("a setting is not finite"), 1u);
}

TEST_F(LocomotionTest, ARigWithACharacterControllerIsStoppedByAWall) {
    rig->object().addComponent<CharacterController>();
    rig->setPosition({0, 1, 0});
    SceneObject& wall = createObject("wall");
    wall.transform().setPosition({0, 1, 2});
    wall.addComponent<BoxCollider>().size = {4, 4, 1};
    push("LeftStick", {0, 1});
    // Two seconds would carry a free rig 4 units. The wall's near face lies at z = 2 - 0.5 = 1.5,
    // and the rig stops about half a unit before it.
    frames(128);
    EXPECT_NEAR(rig->position().z, 1.0f, 0.1f);  // the capsule's front rests on the wall's face
    EXPECT_NEAR(rig->position().y, 1.0f, 1e-3f);
}
