/*
 * Moves an on-screen stick by direct pointer calls and by touch events, and checks the action it
 * writes, the axis values it reports and the rig that walks by them. Pointer calls reach the
 * action at once, while touches and axis values need a frame. The fixture sets the stick's centre
 * at (100, 100) and keeps a copy of each LeftStick context in heard. A rig can follow the stick in
 * two ways: through the LeftStick action, or directly through the provider's joystick.
 */
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/LocomotionProvider.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/input/TouchMode.h"
#include "tests/engine/input/InputTest.h"
#include "tests/support/MathExpect.h"

using namespace engine;
using inputtest::InputTest;

namespace {

class JoystickTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        stick = createObject("stick").addComponent<OnScreenJoystick>();
        stick->centre = {100, 100};
        for (ActionPhase phase : {ActionPhase::Started, ActionPhase::Performed, ActionPhase::Canceled}) {
            // Keeps whole contexts rather than text, so tests can compare phase and value apart
            // and with a tolerance.
            input().action("LeftStick").addCallback(phase, [this](const ActionContext& c) { heard.push_back(c); });
        }
    }

    Ref<OnScreenJoystick> stick;
    std::vector<ActionContext> heard;
};

}  // namespace

// The range is 50, so 25 to the right gives 0.5. Beyond the range the direction stays and the
// length is cut to 1: an offset of (60, 80) would be (1.2, 1.6) and becomes (0.6, 0.8). The steps
// form one press, so their order matters.
TEST_F(JoystickTest, ThePointerWritesItsOffsetOverTheRangeIntoTheAction) {
    enum class Do { Down, Drag, Up };
    const struct Step {
        Do what;
        Vec2 position;
        ActionPhase phase;
        Vec2 value;
    } steps[] = {
        {Do::Down, {100, 100}, ActionPhase::Started, {0, 0}},
        {Do::Drag, {125, 100}, ActionPhase::Performed, {0.5f, 0}},
        {Do::Drag, {100, 200}, ActionPhase::Performed, {0, 1}},
        {Do::Drag, {160, 180}, ActionPhase::Performed, {0.6f, 0.8f}},
        {Do::Drag, {70, 60}, ActionPhase::Performed, {-0.6f, -0.8f}},
        {Do::Up, {}, ActionPhase::Canceled, {0, 0}},
    };
    for (const Step& s : steps) {
        heard.clear();
        if (s.what == Do::Down) stick->pointerDown(s.position);
        if (s.what == Do::Drag) stick->pointerDrag(s.position);
        if (s.what == Do::Up) stick->pointerUp();
        // One call gives one event: a press does not also send performed.
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].phase, s.phase);
        EXPECT_NEAR(heard[0].vec2.x, s.value.x, 1e-6f);
        EXPECT_NEAR(heard[0].vec2.y, s.value.y, 1e-6f);
        EXPECT_NEAR(input().action("LeftStick").readVec2().y, s.value.y, 1e-6f);
    }
}

TEST_F(JoystickTest, BadPointerInputIsRefusedWithALogLine) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    stick->pointerDrag({110, 100});
    EXPECT_TRUE(log().contains("a drag without a pointer down was ignored"));
    stick->pointerDown({nan, 100});
    EXPECT_TRUE(log().contains("refused a pointer position that is not finite"));
    // The offset is divided by the range, so a range of 0 is refused at the press, before the
    // action hears of it.
    stick->movementRange = 0;
    stick->pointerDown({110, 100});
    EXPECT_TRUE(log().contains("refused a movement range that is not positive"));
    // None of the three refusals may leave a trace: no event was sent, and the stick is not held
    // by a press that was turned down.
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(stick->held());
}

TEST_F(JoystickTest, DisablingAHeldStickLetsGo) {
    stick->pointerDown({150, 100});
    stick->setEnabled(false);
    // The start and the cancel arrive without a frame in between. Without the cancel, the action
    // would stay pushed after the stick had gone.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].phase, ActionPhase::Canceled);
    EXPECT_FALSE(input().action("LeftStick").inProgress());
}

TEST_F(JoystickTest, ARigWalksWhereTheStickIsPushed) {
    SceneObject& rig = createObject("rig");
    // No joystick is given to the provider, so the rig hears the stick through the LeftStick
    // action: half a second at 2 units a second makes 1.
    rig.addComponent<LocomotionProvider>();
    stick->pointerDown({100, 150});
    frames(32);
    EXPECT_TRUE(near(rig.transform().position(), {0, 0, 1}, 1e-3f));
    stick->pointerUp();
    frames(32);
    EXPECT_TRUE(near(rig.transform().position(), {0, 0, 1}, 1e-3f));
}

// In touch mode the input system hands the stick a finger that goes down within its reach
// (1.5 movement ranges of the centre) and moves it with that finger alone until it lifts.
TEST_F(JoystickTest, InTouchModeAFingerWithinReachDrivesTheStickUntilItLifts) {
    const struct Step {
        const char* name;
        std::optional<TouchEvent> event;
        bool held;
        float valueY;
    } steps[] = {
        {"a finger far away", TouchEvent{3, TouchPhase::Began, {400, 400}}, false, 0},
        {"a finger within reach", TouchEvent{1, TouchPhase::Began, {100, 170}}, true, 1},
        {"it moves", TouchEvent{1, TouchPhase::Moved, {100, 125}}, true, 0.5f},
        {"a second finger within reach", TouchEvent{2, TouchPhase::Began, {100, 60}}, true, 0.5f},
        {"the far finger moves over", TouchEvent{3, TouchPhase::Moved, {100, 75}}, true, 0.5f},
        {"the second finger lifts", TouchEvent{2, TouchPhase::Ended, {100, 60}}, true, 0.5f},
        {"the first finger lifts", TouchEvent{1, TouchPhase::Ended, {100, 125}}, false, 0},
    };
    TouchMode::set(true);
    for (const Step& s : steps) {
        // The touch state carries on from step to step, so a finger must have begun in an earlier
        // step before it can move or lift.
        if (s.event) next(*s.event);
        frames(1);
        EXPECT_EQ(stick->held(), s.held) << s.name;
        EXPECT_FLOAT_EQ(stick->value().y, s.valueY) << s.name;
        EXPECT_FLOAT_EQ(input().action("LeftStick").readVec2().y, s.valueY) << s.name;
    }
}

TEST_F(JoystickTest, NoFingerTakesTheStickOutsideTouchModeOrWhileItIsDisabled) {
    for (const bool touchMode : {false, true}) {
        TouchMode::set(touchMode);
        // Each pass leaves one condition unmet: first touch mode is off with the stick enabled,
        // then touch mode is on with the stick disabled.
        stick->setEnabled(touchMode ? false : true);
        next(TouchEvent{1, TouchPhase::Began, {100, 150}});
        frames(1);
        EXPECT_FALSE(stick->held()) << touchMode;
        // Lifts the finger so that the second pass can begin a new touch with the same id.
        next(TouchEvent{1, TouchPhase::Ended, {100, 150}});
        frames(2);
    }
}

// With a range of 50, (130, 140) deflects by (0.6, 0.8). At speeds 3 and 1.3 over a frame of 1/64
// s this gives 0.6 x 3 / 64 and 0.8 x 1.3 / 64. With the time scale at 0 the frame time is 0, and
// so are both values.
TEST_F(JoystickTest, EachAxisReportsItsDeflectionTimesItsSpeedTimesTheFrameTime) {
    const struct Case {
        Vec2 finger;
        float xSpeed, ySpeed, timeScale;
        Vec2 values;
    } cases[] = {
        {{100, 150}, 1.3f, 1.3f, 1, {0, 1.3f / 64}},
        {{150, 100}, 3, 3, 1, {3.0f / 64, 0}},
        {{130, 140}, 3, 1.3f, 1, {0.6f * 3 / 64, 0.8f * 1.3f / 64}},
        {{100, 150}, 3, 3, 0, {0, 0}},  // the world stands still
    };
    for (const Case& c : cases) {
        stick->xAxis.speed = c.xSpeed;
        stick->yAxis.speed = c.ySpeed;
        time().setScale(c.timeScale);
        stick->pointerDown(c.finger);
        // The axis values are worked out in the frame, so they are read after it, while the finger
        // is still down.
        frames(1);
        EXPECT_NEAR(stick->axisValues().x, c.values.x, 1e-6f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(stick->axisValues().y, c.values.y, 1e-6f) << c.finger.x << "," << c.finger.y;
        stick->pointerUp();
        // Letting go clears the values at once, so no leftover step reaches a reader before the
        // next frame.
        EXPECT_EQ(stick->axisValues(), Vec2{});
    }
}

// The stick of a touch screen walks the rig by its axis values, in metres, along the head's heading.
TEST_F(JoystickTest, TheLocomotionProviderWalksTheRigByTheJoysticksAxisValues) {
    const struct Case {
        float headYaw;
        Vec2 finger;
        float speed;
        Vec3 afterOneSecond;
    } cases[] = {
        {0, {100, 150}, 1.3f, {0, 0, 1.3f}},
        {0, {100, 150}, 3, {0, 0, 3}},
        {90, {100, 150}, 3, {3, 0, 0}},
        {0, {125, 100}, 3, {1.5f, 0, 0}},
        {0, {100, 100}, 3, {0, 0, 0}},
    };
    stick->controlAction = "";  // the stick alone moves the rig, not the move stick's action too
    SceneObject& rig = createObject("rig");
    SceneObject& head = createObject("head");
    head.transform().setParent(&rig.transform(), false);
    LocomotionProvider& provider = rig.addComponent<LocomotionProvider>();
    provider.head = head.transform();
    // With the joystick set, the axis values are taken as distances. They already hold speed and
    // frame time, so 64 frames at speed 3 make 64 x 3/64 = 3 units, and the half push to the right
    // makes 1.5. The provider's own 2 units a second plays no part.
    provider.joystick = stick;
    for (const Case& c : cases) {
        rig.transform().setPosition({});
        head.transform().setLocalEulerAngles({0, c.headYaw, 0});
        stick->xAxis.speed = c.speed;
        stick->yAxis.speed = c.speed;
        stick->pointerDown(c.finger);
        frames(64);
        // Ends the press before the next case moves the rig back and presses again.
        stick->pointerUp();
        EXPECT_TRUE(near(rig.transform().position(), c.afterOneSecond, 1e-3f)) << c.headYaw << ", " << c.finger.x;
        // Confirms that the rig moved without the LeftStick action, so the distance was not walked
        // twice.
        EXPECT_TRUE(heard.empty());
    }
}
