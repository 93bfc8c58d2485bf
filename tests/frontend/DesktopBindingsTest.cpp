/*
 * Checks the desktop control tables and the two functions that turn keys and pad axes into stick
 * vectors. The table tests walk every binding, so a new row is checked without touching them: its
 * action must exist, its controls must be free, and the help must describe it.
 */
#include <gtest/gtest.h>

#include <set>

#include "frontend/DesktopBindings.h"
#include "frontend/DesktopInput.h"

using engine::Key;
using frontend::DesktopBindings;
using frontend::DesktopInput;

TEST(DesktopBindingsTest, KeyboardKeysBecomeTheEnginesKeys) {
    struct Case {
        SDL_Scancode scancode;
        Key key;
    };
    // The sample takes the ends of the letter, digit and function key ranges. Digit 0 is tried
    // beside 1 and 9 because SDL numbers it after 9, so one offset from 0 would not fit them all.
    for (const Case c : {Case{SDL_SCANCODE_A, Key::A}, Case{SDL_SCANCODE_Z, Key::Z}, Case{SDL_SCANCODE_0, Key::Digit0},
                         Case{SDL_SCANCODE_1, Key::Digit1}, Case{SDL_SCANCODE_9, Key::Digit9}, Case{SDL_SCANCODE_F1, Key::F1},
                         Case{SDL_SCANCODE_F12, Key::F12}, Case{SDL_SCANCODE_SPACE, Key::Space},
                         Case{SDL_SCANCODE_ESCAPE, Key::Escape}, Case{SDL_SCANCODE_RETURN, Key::Enter},
                         Case{SDL_SCANCODE_LEFT, Key::LeftArrow}, Case{SDL_SCANCODE_RALT, Key::RightAlt}}) {
        EXPECT_EQ(DesktopBindings::engineKey(c.scancode), c.key) << SDL_GetScancodeName(c.scancode);
    }
    // A key without a counterpart gives no value instead of some default key.
    EXPECT_EQ(DesktopBindings::engineKey(SDL_SCANCODE_KP_5), std::nullopt);
}

TEST(DesktopBindingsTest, EveryButtonActionIsKnownAndNoKeyServesTwo) {
    std::set<SDL_Scancode> keys;
    std::set<int> mouseButtons;
    std::set<int> padButtons;
    for (const frontend::ButtonBinding& b : DesktopBindings::buttons()) {
        EXPECT_NE(DesktopBindings::findAction(b.action), nullptr) << b.action;
        // Unknown, 0 and invalid stand for "no control of this kind". Several rows may have them,
        // so they are kept out of the duplicate check.
        if (b.key != SDL_SCANCODE_UNKNOWN) {
            // The insert reports false when the key is already taken by an earlier row.
            EXPECT_TRUE(keys.insert(b.key).second) << b.action;
        }
        if (b.mouseButton != 0) {
            EXPECT_TRUE(mouseButtons.insert(b.mouseButton).second) << b.action;
        }
        if (b.padButton != SDL_CONTROLLER_BUTTON_INVALID) {
            EXPECT_TRUE(padButtons.insert(b.padButton).second) << b.action;
        }
        // The walking keys, Q, E and F1 are spoken for outside this table. Binding a button to one
        // of them would make a single press do two things.
        for (const SDL_Scancode movement : {SDL_SCANCODE_W, SDL_SCANCODE_A, SDL_SCANCODE_S, SDL_SCANCODE_D,
                                            SDL_SCANCODE_Q, SDL_SCANCODE_E, SDL_SCANCODE_F1}) {
            EXPECT_NE(b.key, movement) << b.action;
        }
    }
}

// The help says what a control does for the player; the engine's action names mean nothing to them.
TEST(DesktopBindingsTest, TheHelpTellsWhatEveryButtonDoesInAPlayersWords) {
    for (const frontend::ButtonBinding& b : DesktopBindings::buttons()) {
        bool listed = false;
        for (const frontend::HelpLine& line : DesktopBindings::help()) {
            // Keys and meaning must match in the same help line, and an empty meaning does not
            // count as help.
            listed = listed || (line.keys == b.keys && line.meaning == b.meaning && !line.meaning.empty());
        }
        EXPECT_TRUE(listed) << b.action;
    }
    for (const frontend::HelpLine& line : DesktopBindings::help()) {
        for (const frontend::ControllerActionInfo& action : DesktopBindings::actions()) {
            // Searches for the name anywhere in the text, so a sentence that merely contains an
            // action name fails too.
            EXPECT_EQ(line.meaning.find(action.name), std::string::npos) << line.meaning;
        }
    }
}

TEST(DesktopBindingsTest, KeysMakeASticksOfLengthAtMostOne) {
    const engine::Vec2 forward = DesktopInput::keyStick(true, false, false, false);
    EXPECT_EQ(forward.x, 0.0f);
    EXPECT_EQ(forward.y, 1.0f);
    // Forward and right together. Unscaled, that would be (1, 1) with length 1.41, and walking
    // diagonally would be faster than straight on.
    const engine::Vec2 diagonal = DesktopInput::keyStick(true, false, false, true);
    EXPECT_NEAR(diagonal.x * diagonal.x + diagonal.y * diagonal.y, 1.0f, 1e-6f);
    EXPECT_GT(diagonal.x, 0.0f);
    // Opposite keys cancel. The zero vector must also come through the length limit as zero, not
    // as a division by zero.
    const engine::Vec2 opposed = DesktopInput::keyStick(true, true, true, true);
    EXPECT_EQ(opposed.x, 0.0f);
    EXPECT_EQ(opposed.y, 0.0f);
}

TEST(DesktopBindingsTest, PadSticksHaveADeadzoneAndPointUpForUp) {
    // About 3% of full travel on each axis, the kind of drift a released stick can show.
    const engine::Vec2 rest = DesktopInput::padStick(1000, -1000);
    EXPECT_EQ(rest.x, 0.0f);
    EXPECT_EQ(rest.y, 0.0f);
    // SDL counts up as negative, so the sign is flipped. The negative end reaches one step further
    // than 32767, and the result must still be 1.
    const engine::Vec2 up = DesktopInput::padStick(0, -32768);
    EXPECT_EQ(up.x, 0.0f);
    EXPECT_FLOAT_EQ(up.y, 1.0f);
}
