/*
 * Feeds pose and controller events to the input system and reads back the state of the tracked
 * devices. An event goes in through next() and shows in the device after a frame has run. State
 * carries over from frame to frame, so an event changes only what it names, and refused input
 * leaves the earlier values in place.
 */
#include <limits>

#include "tests/engine/input/InputTest.h"
#include "tests/support/MathExpect.h"

using namespace engine;
using inputtest::InputTest;

class DeviceInputTest : public InputTest {};

TEST_F(DeviceInputTest, ATrackedPoseIsReadFromTheDeviceAndTheSystem) {
    EXPECT_FALSE(input().device(HandNode::Left).isValid());
    // The rotation has length 2; divided by that it becomes (0, 0, 0, 1), which is the identity
    // expected below.
    next(PoseEvent{HandNode::Left, {-0.2f, 1.1f, 0.3f}, Quat{0, 0, 0, 2}});
    next(PoseEvent{HandNode::Head, {0, 1.7f, 0}, Quat::fromEuler(0, 90, 0)});
    frames(1);
    // The reference is held across the next frame and read again, so it must follow the device and
    // not be a snapshot.
    const InputDevice& left = input().device(HandNode::Left);
    EXPECT_TRUE(left.isValid());
    EXPECT_TRUE(near(left.position(), {-0.2f, 1.1f, 0.3f}));
    EXPECT_TRUE(near(left.rotation(), Quat::identity()));  // normalised
    EXPECT_TRUE(input().trackedPose(HandNode::Head).tracked);
    EXPECT_TRUE(near(input().trackedPose(HandNode::Head).position, {0, 1.7f, 0}));
    EXPECT_FALSE(input().device(HandNode::Right).isValid());

    // The final false reports that tracking was lost. The empty pose sent along must not overwrite
    // the last known one.
    next(PoseEvent{HandNode::Left, {}, {}, false});
    frames(1);
    EXPECT_FALSE(left.isValid());
    EXPECT_TRUE(near(left.position(), {-0.2f, 1.1f, 0.3f}));  // the last pose stays
}

TEST_F(DeviceInputTest, ControllerFeaturesAreClampedAndButtonsReadAboveHalf) {
    // The rows build on each other: one event is sent per row, but the whole state is compared, so
    // reordering them breaks the test. Trigger 1.5 is cut to 1. The stick at (3, 4) has length 5
    // and is scaled to (0.6, 0.8), while (0.3, -0.4) has length 0.5 and stays. A button value of
    // 0.4 reads as up and 0.6 as down. The last row sends NaN and expects no change.
    const struct Case {
        DeviceFeature feature;
        ActionValue value;
        float trigger;
        float grip;
        bool primary;
        bool secondary;
        Vec2 axis;
    } cases[] = {
        {DeviceFeature::Trigger, 0.4f, 0.4f, 0, false, false, {}},
        {DeviceFeature::Trigger, 1.5f, 1.0f, 0, false, false, {}},
        {DeviceFeature::Grip, 0.3f, 1.0f, 0.3f, false, false, {}},
        {DeviceFeature::PrimaryButton, ActionValue::ofButton(true), 1.0f, 0.3f, true, false, {}},
        {DeviceFeature::SecondaryButton, 0.4f, 1.0f, 0.3f, true, false, {}},
        {DeviceFeature::SecondaryButton, 0.6f, 1.0f, 0.3f, true, true, {}},
        {DeviceFeature::Primary2DAxis, Vec2{0.3f, -0.4f}, 1.0f, 0.3f, true, true, {0.3f, -0.4f}},
        {DeviceFeature::Primary2DAxis, Vec2{3, 4}, 1.0f, 0.3f, true, true, {0.6f, 0.8f}},
        {DeviceFeature::Trigger, std::numeric_limits<float>::quiet_NaN(), 1.0f, 0.3f, true, true, {0.6f, 0.8f}},
    };
    const InputDevice& right = input().device(HandNode::Right);
    for (const Case& c : cases) {
        next(FeatureEvent{HandNode::Right, c.feature, c.value});
        frames(1);
        EXPECT_EQ(right.trigger(), c.trigger);
        EXPECT_EQ(right.grip(), c.grip);
        EXPECT_EQ(right.primaryButton(), c.primary);
        EXPECT_EQ(right.secondaryButton(), c.secondary);
        // Scaling to length 1 can leave a rounding error, so the axis gets a tolerance where the
        // other values are compared exactly.
        EXPECT_NEAR(right.primary2DAxis().x, c.axis.x, 1e-6f);
        EXPECT_NEAR(right.primary2DAxis().y, c.axis.y, 1e-6f);
    }
    EXPECT_TRUE(log().contains("feature value of the right hand that is not finite was refused"));
    // Events for the right hand must not leak into the left.
    EXPECT_EQ(input().device(HandNode::Left).trigger(), 0.0f);
}

TEST_F(DeviceInputTest, BadPosesAndUnknownNodesAreRefused) {
    next(PoseEvent{HandNode::Right, {std::numeric_limits<float>::infinity(), 0, 0}, {}});
    // A number that is no HandNode has to be caught before it is used to pick a device.
    next(PoseEvent{static_cast<HandNode>(9), {1, 2, 3}, {}});
    frames(1);
    EXPECT_FALSE(input().device(HandNode::Right).isValid());
    EXPECT_TRUE(log().contains("pose of the right hand that is not finite was refused"));
    EXPECT_TRUE(log().contains("an event for tracked device 9 was refused"));
    // Asking for an unknown device still returns a device that can be queried, one that reports
    // itself as not valid.
    EXPECT_FALSE(input().device(static_cast<HandNode>(9)).isValid());
}
