#include <vector>

#include "engine/input/Pointers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "tests/engine/input/InputTest.h"
#include "tests/support/MathExpect.h"

using namespace engine;
using inputtest::InputTest;

class PointerFeedTest : public InputTest {};

namespace {

struct Flags {
    bool down;
    bool pressed;
    bool released;
};

template <typename Pointer>
Flags flagsOf(const Pointer& p) {
    return {p.down, p.pressedThisFrame, p.releasedThisFrame};
}

bool operator==(Flags a, Flags b) { return a.down == b.down && a.pressed == b.pressed && a.released == b.released; }

}  // namespace

TEST_F(PointerFeedTest, TheMouseIsScreenPointerMinusOnePressedByItsLeftButton) {
    frames(1);
    EXPECT_TRUE(pointers().screen.empty());  // no mouse reported yet
    const struct Step {
        std::vector<InputEvent> events;
        Vec2 position;
        Flags flags;
    } steps[] = {
        {{MouseMoveEvent{{30, 40}}}, {30, 40}, {false, false, false}},
        {{MouseButtonEvent{MouseButton::Left, true}}, {30, 40}, {true, true, false}},
        {{MouseMoveEvent{{35, 40}}}, {35, 40}, {true, false, false}},
        {{MouseButtonEvent{MouseButton::Right, true}}, {35, 40}, {true, false, false}},
        {{MouseButtonEvent{MouseButton::Left, false}}, {35, 40}, {false, false, true}},
    };
    for (const Step& s : steps) {
        for (const InputEvent& e : s.events) next(e);
        frames(1);
        ASSERT_EQ(pointers().screen.size(), 1u);
        const ScreenPointer& mouse = pointers().screen[0];
        EXPECT_EQ(mouse.id, -1);
        EXPECT_EQ(mouse.position, s.position);
        EXPECT_TRUE(flagsOf(mouse) == s.flags);
    }
}

TEST_F(PointerFeedTest, EachTouchIsAScreenPointerUntilTheFrameAfterItEnds) {
    const struct Step {
        InputEvent event;
        size_t pointers;
        Flags flags;
    } steps[] = {
        {TouchEvent{4, TouchPhase::Began, {5, 6}}, 1, {true, true, false}},
        {TouchEvent{4, TouchPhase::Moved, {7, 6}}, 1, {true, false, false}},
        {TouchEvent{4, TouchPhase::Ended, {7, 6}}, 1, {false, false, true}},
        {KeyEvent{Key::A, true}, 0, {}},
    };
    for (const Step& s : steps) {
        next(s.event);
        frames(1);
        ASSERT_EQ(pointers().screen.size(), s.pointers);
        if (s.pointers == 0) continue;
        EXPECT_EQ(pointers().screen[0].id, 4);
        EXPECT_EQ(pointers().screen[0].position, input().touch(0).position);
        EXPECT_TRUE(flagsOf(pointers().screen[0]) == s.flags);
    }
}

TEST_F(PointerFeedTest, TrackedControllersAreRayPointersPressedByTheirTrigger) {
    next(PoseEvent{HandNode::Right, {0.2f, 1.0f, 0}, Quat::fromEuler(0, 90, 0)});
    next(PoseEvent{HandNode::Head, {0, 1.7f, 0}, {}});
    frames(1);
    ASSERT_EQ(pointers().rays.size(), 1u);  // the head is no pointer; the left hand is not tracked
    EXPECT_EQ(pointers().rays[0].id, static_cast<int>(HandNode::Right));
    EXPECT_TRUE(near(pointers().rays[0].origin, {0.2f, 1.0f, 0}));
    EXPECT_TRUE(near(pointers().rays[0].direction, Vec3::right()));

    const struct Step {
        float trigger;
        Flags flags;
    } steps[] = {
        {0.5f, {false, false, false}},  // down only above half
        {0.8f, {true, true, false}},
        {0.9f, {true, false, false}},
        {0.1f, {false, false, true}},
        {0.0f, {false, false, false}},
    };
    for (const Step& s : steps) {
        next(FeatureEvent{HandNode::Right, DeviceFeature::Trigger, s.trigger});
        frames(1);
        ASSERT_EQ(pointers().rays.size(), 1u);
        EXPECT_TRUE(flagsOf(pointers().rays[0]) == s.flags) << "trigger " << s.trigger;
    }
}

TEST_F(PointerFeedTest, RaysFollowTheRigWhenPosesAreInItsTrackingSpace) {
    SceneObject& rig = createObject("rig");
    rig.transform().setPosition({5, 0, 0});
    rig.transform().setRotation(Quat::fromEuler(0, 180, 0));
    input().setTrackingSpace(rig.transform());
    next(PoseEvent{HandNode::Left, {1, 1, 0}, {}});
    frames(1);
    ASSERT_EQ(pointers().rays.size(), 1u);
    EXPECT_TRUE(near(pointers().rays[0].origin, {4, 1, 0}));
    EXPECT_TRUE(near(pointers().rays[0].direction, Vec3::back()));
}

TEST_F(PointerFeedTest, AScriptedClickOrTapReachesAUIButton) {
    const struct Case {
        const char* name;
        std::vector<InputEvent> down;
        std::vector<InputEvent> up;
    } cases[] = {
        {"mouse",
         {MouseMoveEvent{{110, 90}}, MouseButtonEvent{MouseButton::Left, true}},
         {MouseButtonEvent{MouseButton::Left, false}}},
        {"touch", {TouchEvent{0, TouchPhase::Began, {110, 90}}}, {TouchEvent{0, TouchPhase::Ended, {110, 90}}}},
        {"tap within a frame",
         {TouchEvent{0, TouchPhase::Began, {110, 90}}, TouchEvent{0, TouchPhase::Ended, {110, 90}}},
         {}},
    };
    for (const Case& c : cases) {
        resetEngine();
        ScriptedInputBackend& timeline = input().useScriptedBackend();
        SceneObject& canvas = createObject("canvas");
        canvas.addComponent<Canvas>();
        SceneObject& box = createObject("box");
        box.transform().setParent(&canvas.transform(), false);
        box.addComponent<UIImage>();
        box.getComponent<UIRect>()->anchoredPosition = {100, 100};
        int clicks = 0;
        box.addComponent<Button>().addClickListener([&clicks] { ++clicks; });
        for (const InputEvent& e : c.down) timeline.atFrame(2, e);
        for (const InputEvent& e : c.up) timeline.atFrame(3, e);
        frames(2);
        EXPECT_EQ(clicks, 0) << c.name;
        frames(2);
        EXPECT_EQ(clicks, 1) << c.name;
    }
}
