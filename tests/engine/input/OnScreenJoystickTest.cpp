#include <limits>
#include <string>
#include <vector>

#include "engine/input/LocomotionProvider.h"
#include "engine/input/OnScreenJoystick.h"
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
            input().action("LeftStick").addCallback(phase, [this](const ActionContext& c) { heard.push_back(c); });
        }
    }

    Ref<OnScreenJoystick> stick;
    std::vector<ActionContext> heard;
};

}  // namespace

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
    stick->movementRange = 0;
    stick->pointerDown({110, 100});
    EXPECT_TRUE(log().contains("refused a movement range that is not positive"));
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(stick->held());
}

TEST_F(JoystickTest, DisablingAHeldStickLetsGo) {
    stick->pointerDown({150, 100});
    stick->setEnabled(false);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].phase, ActionPhase::Canceled);
    EXPECT_FALSE(input().action("LeftStick").inProgress());
}

TEST_F(JoystickTest, ARigWalksWhereTheStickIsPushed) {
    SceneObject& rig = createObject("rig");
    rig.addComponent<LocomotionProvider>();
    stick->pointerDown({100, 150});
    frames(32);
    EXPECT_TRUE(near(rig.transform().position(), {0, 0, 1}, 1e-3f));
    stick->pointerUp();
    frames(32);
    EXPECT_TRUE(near(rig.transform().position(), {0, 0, 1}, 1e-3f));
}
