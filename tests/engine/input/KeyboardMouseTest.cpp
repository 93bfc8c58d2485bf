/*
 * Sends key and mouse events through single frames and checks which readings last for one frame
 * and which persist. Events queued with next() arrive in the frame that follows, so the readings
 * are compared right after frames(1). State carries over between the steps of a test, which makes
 * their order part of the check.
 */
#include <optional>
#include <vector>

#include "tests/engine/input/InputTest.h"

using namespace engine;
using inputtest::InputTest;

class KeyboardMouseTest : public InputTest {};

TEST_F(KeyboardMouseTest, AKeyReadsDownAndUpForOneFrameAndHeldBetween) {
    const struct Step {
        std::vector<KeyEvent> events;
        bool down;
        bool held;
        // A press and release inside one frame read as both down and up but not as held, so the
        // tap still shows. Keep the order of the steps: the repeat, for example, needs the key
        // held by the first one.
        bool up;
    } steps[] = {
        {{{Key::F5, true}}, true, true, false},
        {{}, false, true, false},
        {{{Key::F5, true}}, false, true, false},  // a repeat while held is no new press
        {{{Key::F5, false}}, false, false, true},
        {{}, false, false, false},
        {{{Key::F5, true}, {Key::F5, false}}, true, false, true},
        {{}, false, false, false},
    };
    int frame = 0;
    for (const Step& s : steps) {
        for (const KeyEvent& e : s.events) next(e);
        frames(1);
        ++frame;
        EXPECT_EQ(input().keyDown(Key::F5), s.down) << "frame " << frame;
        EXPECT_EQ(input().key(Key::F5), s.held) << "frame " << frame;
        EXPECT_EQ(input().keyUp(Key::F5), s.up) << "frame " << frame;
        // A neighbouring key must stay untouched by the events for F5.
        EXPECT_FALSE(input().key(Key::F6));
    }
}

TEST_F(KeyboardMouseTest, AnUnknownKeyIsRefusedWithALogLine) {
    // A value outside the named keys. Both the event and the later readings must cope with it: the
    // event is logged and dropped, and the readings answer false.
    const Key unknown = static_cast<Key>(200);
    next(KeyEvent{unknown, true});
    frames(1);
    EXPECT_TRUE(log().contains("unknown key 200 was refused"));
    EXPECT_FALSE(input().key(unknown));
    EXPECT_FALSE(input().keyDown(unknown));
}

TEST_F(KeyboardMouseTest, TheMouseKeepsItsPositionButtonsAndThisFramesScroll) {
    // No mouse event has come yet, and the mouse counts as present once one has.
    EXPECT_FALSE(input().mousePresent());
    next(MouseMoveEvent{{100, 50}});
    next(MouseButtonEvent{MouseButton::Right, true});
    next(MouseScrollEvent{{0, 1}});
    next(MouseScrollEvent{{0, 2}});
    frames(1);
    EXPECT_TRUE(input().mousePresent());
    EXPECT_EQ(input().mousePosition(), (Vec2{100, 50}));
    EXPECT_TRUE(input().mouseButtonDown(MouseButton::Right));
    EXPECT_FALSE(input().mouseButton(MouseButton::Left));
    // Scrolls within a frame add up, 1 + 2 = 3, and the next frame starts from zero again, while
    // the position stays.
    EXPECT_EQ(input().mouseScroll(), (Vec2{0, 3}));
    next(MouseButtonEvent{MouseButton::Right, false});
    frames(1);
    EXPECT_EQ(input().mousePosition(), (Vec2{100, 50}));
    EXPECT_EQ(input().mouseScroll(), (Vec2{0, 0}));
    EXPECT_TRUE(input().mouseButtonUp(MouseButton::Right));
    EXPECT_FALSE(input().mouseButton(MouseButton::Right));
}
