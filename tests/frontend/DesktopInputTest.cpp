/*
 * Feeds hand-made SDL events to the desktop input and checks the engine events that come out.
 * Events go through handle as they arrive, then update and poll once a frame hand over what was
 * gathered. One physical control can appear in several forms, such as a key and a stick, so tests
 * filter the result by event type. Capturing the pointer and touch mode change what the same mouse
 * event means.
 */
#include "frontend/DesktopInput.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputAction.h"
#include "engine/input/InputFrame.h"

using engine::ActionEvent;
using engine::ActionPhase;
using frontend::DesktopInput;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Only the scancode is filled in, so the bindings must go by the key's place on the keyboard and
// not by its character.
SDL_Event key(SDL_Scancode scancode, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.type = e.type;
    e.key.keysym.scancode = scancode;
    return e;
}

// Coordinates are SDL's, with y growing downward from the top of the window. The engine's y grows
// upward, which is why the tests expect kHeight - y.
SDL_Event mouseButton(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.type = e.type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// One engine frame: update has to run before poll. Everything handled since the last call arrives
// together.
std::vector<engine::InputEvent> polled(DesktopInput& input) {
    input.update();
    engine::InputFrame frame;
    input.poll(frame);
    return frame.events;
}

// Keeps the events of one type in their original order, so a test can check order within a type
// while ignoring the others.
template <typename Event>
std::vector<Event> only(const std::vector<engine::InputEvent>& events) {
    std::vector<Event> result;
    for (const engine::InputEvent& e : events) {
        if (const auto* found = std::get_if<Event>(&e)) result.push_back(*found);
    }
    return result;
}

}  // namespace

TEST(DesktopInputTest, WalkKeysAreKeysAndTheLeftStick) {
    DesktopInput input(false);
    input.handle(key(SDL_SCANCODE_W, true), kWidth, kHeight);
    const auto pressed = polled(input);
    const auto keys = only<engine::KeyEvent>(pressed);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].key, engine::Key::W);
    EXPECT_TRUE(keys[0].pressed);
    const auto actions = only<ActionEvent>(pressed);
    // Started and Performed, both from the single key press: the key event is sent beside the
    // action and not instead of it.
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].action, "LeftStick");
    EXPECT_EQ(actions[1].value.vector.y, 1.0f);

    // A held key sends no further SDL event here, and its unchanged stick value is not reported
    // again.
    EXPECT_TRUE(only<ActionEvent>(polled(input)).empty());  // held: nothing new
    input.handle(key(SDL_SCANCODE_W, false), kWidth, kHeight);
    const auto released = only<ActionEvent>(polled(input));
    ASSERT_EQ(released.size(), 1u);
    EXPECT_EQ(released[0].phase, ActionPhase::Canceled);
}

// The click fires the action that game code listens to, but the device feature of the hand stays
// untouched, so code reading the hand's trigger sees no pull.
TEST(DesktopInputTest, ALeftClickIsTheMouseAndTheRightTriggerButNotTheHandsTrigger) {
    DesktopInput input(false);
    input.handle(mouseButton(true, 100, 80), kWidth, kHeight);
    const auto events = polled(input);
    const auto moves = only<engine::MouseMoveEvent>(events);
    // No motion event was sent: the move comes from the coordinates of the button event itself, so
    // the click lands where it was made.
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].position.y, static_cast<float>(kHeight - 80));  // bottom-left origin
    EXPECT_EQ(only<engine::MouseButtonEvent>(events).size(), 1u);
    const auto actions = only<ActionEvent>(events);
    ASSERT_FALSE(actions.empty());
    EXPECT_EQ(actions[0].action, "RightTrigger");
    EXPECT_TRUE(only<engine::FeatureEvent>(events).empty());
}

// A click quicker than a frame still reaches the engine whole: both its edges, in order.
TEST(DesktopInputTest, APressAndReleaseBetweenTwoFramesBothArriveInOrder) {
    DesktopInput input(false);
    input.handle(mouseButton(true, 100, 80), kWidth, kHeight);
    input.handle(mouseButton(false, 100, 80), kWidth, kHeight);
    input.handle(key(SDL_SCANCODE_SPACE, true), kWidth, kHeight);
    input.handle(key(SDL_SCANCODE_SPACE, false), kWidth, kHeight);
    // Sampling only the final state would show both controls up and lose the press. The list also
    // proves that each control's edges stay together, in the order the events came in.
    std::vector<std::string> seen;
    for (const ActionEvent& a : only<ActionEvent>(polled(input))) {
        seen.push_back(a.action + " " + engine::phaseName(a.phase));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"RightTrigger started", "RightTrigger performed", "RightTrigger canceled",
                                              "RightB started", "RightB performed", "RightB canceled"}));
}

// Captured, the mouse turns the view and points at the centre; free, it is a pointer again.
TEST(DesktopInputTest, ACapturedMouseLooksAndPointsAtTheCentre) {
    DesktopInput input(false);
    // The centre of a 640 by 480 window is (320, 240) whichever edge y is measured from.
    input.setPointerCaptured(true, {320, 240});
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.type = SDL_MOUSEMOTION;
    // The absolute position is deliberately far from the centre. Captured, only the relative part
    // may count.
    motion.motion.x = 600;
    motion.motion.y = 10;
    motion.motion.xrel = 100;
    motion.motion.yrel = -20;
    input.handle(motion, kWidth, kHeight);
    // Even a button event, which carries its own position, must not move the captured pointer away
    // from the centre.
    input.handle(mouseButton(true, 600, 10), kWidth, kHeight);
    const auto events = polled(input);
    const auto moves = only<engine::MouseMoveEvent>(events);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].position.x, 320.0f);
    EXPECT_EQ(moves[0].position.y, 240.0f);
    // Taking the look hands over the gathered turn and clears it. The 100 pixels right and 20 up
    // become degrees by the fixed factor, with the sign of y kept.
    const engine::Vec2 look = input.takeLook(0.0f);
    EXPECT_FLOAT_EQ(look.x, 100 * DesktopInput::kLookDegreesPerPixel);
    EXPECT_FLOAT_EQ(look.y, -20 * DesktopInput::kLookDegreesPerPixel);

    input.setPointerCaptured(false, {320, 240});
    // The same motion again, now uncaptured: it moves the pointer to x = 600 and adds nothing to
    // the look. The zero also shows that the earlier turn was not left behind.
    input.handle(motion, kWidth, kHeight);
    EXPECT_EQ(input.takeLook(0.0f).x, 0.0f);
    EXPECT_EQ(input.mousePosition().x, 600.0f);
}

// The mouse button events disappear entirely, so a click is not counted once as a mouse and once
// as a touch. Press and release within one frame still give Began and Ended.
TEST(DesktopInputTest, InTouchModeTheMouseIsAFinger) {
    DesktopInput input(true);
    input.handle(mouseButton(true, 10, 20), kWidth, kHeight);
    input.handle(mouseButton(false, 10, 20), kWidth, kHeight);
    const auto events = polled(input);
    EXPECT_TRUE(only<engine::MouseButtonEvent>(events).empty());
    const auto touches = only<engine::TouchEvent>(events);
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].fingerId, 0);
    EXPECT_EQ(touches[0].phase, engine::TouchPhase::Began);
    EXPECT_EQ(touches[1].phase, engine::TouchPhase::Ended);
    // The same flip as for the mouse: 480 - 20 = 460.
    EXPECT_EQ(touches[0].position.y, static_cast<float>(kHeight - 20));
}

TEST(DesktopInputTest, F1TogglesTheHelpOnce) {
    DesktopInput input(false);
    input.handle(key(SDL_SCANCODE_F1, true), kWidth, kHeight);
    // Reading the toggle clears it, so one press switches the help once however many times it is
    // asked for.
    EXPECT_TRUE(input.takeHelpToggle());
    EXPECT_FALSE(input.takeHelpToggle());
}

// The tap key is a finger at the crosshair, in both modes: down with the key, up with it.
TEST(DesktopInputTest, TheTapKeyIsAFingerAtTheWindowsCentre) {
    for (const bool touchMode : {false, true}) {
        SCOPED_TRACE(touchMode);
        DesktopInput input(touchMode);
        // Capturing supplies the centre that the finger is placed at.
        input.setPointerCaptured(true, {320, 240});
        input.handle(key(DesktopInput::kTapKey, true), kWidth, kHeight);
        input.handle(key(DesktopInput::kTapKey, false), kWidth, kHeight);
        const auto touches = only<engine::TouchEvent>(polled(input));
        // Exactly one touch with its two phases, also in touch mode where the mouse is a finger as
        // well. The tap has its own finger id, which keeps it apart from that one.
        ASSERT_EQ(touches.size(), 2u);
        EXPECT_EQ(touches[0].fingerId, DesktopInput::kTapFinger);
        EXPECT_EQ(touches[0].phase, engine::TouchPhase::Began);
        EXPECT_EQ(touches[1].phase, engine::TouchPhase::Ended);
        EXPECT_EQ(touches[0].position.x, 320.0f);
        EXPECT_EQ(touches[0].position.y, 240.0f);
    }
}
