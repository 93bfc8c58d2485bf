/*
 * Holds the fixed tables that tie keyboard, mouse and game controller controls to named controller
 * actions, and the help text made from them. A button binding carries only an action's name;
 * findAction() looks such a name up for the hand and device feature behind it. help() takes its
 * button lines from the same bindings, so a changed binding shows up in the help without a second
 * edit. Each table is built at its first use and handed out by const reference. engineKey() stands
 * apart from the tables and translates scancodes for plain key events.
 */
#include "frontend/DesktopBindings.h"

#include <SDL2/SDL_mouse.h>

namespace frontend {

using engine::DeviceFeature;
using engine::HandNode;

const std::vector<ControllerActionInfo>& DesktopBindings::actions() {
    // Menu has the same hand and feature as LeftY, and Reload the same as RightA. The false at the
    // end of those two rows is what keeps them apart, as actions that move no device feature.
    static const std::vector<ControllerActionInfo> list = {
        {"LeftTrigger", HandNode::Left, DeviceFeature::Trigger, false, true},
        {"RightTrigger", HandNode::Right, DeviceFeature::Trigger, false, true},
        {"LeftGrip", HandNode::Left, DeviceFeature::Grip, false, true},
        {"RightGrip", HandNode::Right, DeviceFeature::Grip, false, true},
        {"LeftX", HandNode::Left, DeviceFeature::PrimaryButton, false, true},
        {"LeftY", HandNode::Left, DeviceFeature::SecondaryButton, false, true},
        {"RightA", HandNode::Right, DeviceFeature::PrimaryButton, false, true},
        {"RightB", HandNode::Right, DeviceFeature::SecondaryButton, false, true},
        {"Menu", HandNode::Left, DeviceFeature::SecondaryButton, false, false},
        {"Reload", HandNode::Right, DeviceFeature::PrimaryButton, false, false},
        {kLeftStick, HandNode::Left, DeviceFeature::Primary2DAxis, true, true},
        {kRightStick, HandNode::Right, DeviceFeature::Primary2DAxis, true, true},
    };
    return list;
}

// Compares the text exactly, upper and lower case included. An unknown name gives null, so the
// caller has to check; a found pointer stays good for the whole run because the list is static and
// const.
const ControllerActionInfo* DesktopBindings::findAction(const std::string& name) {
    for (const ControllerActionInfo& info : actions()) {
        if (name == info.name) return &info;
    }
    return nullptr;
}

const std::vector<ButtonBinding>& DesktopBindings::buttons() {
    constexpr auto kNoKey = SDL_SCANCODE_UNKNOWN;
    constexpr auto kNoPad = SDL_CONTROLLER_BUTTON_INVALID;
    constexpr auto kNoAxis = SDL_CONTROLLER_AXIS_INVALID;
    // The action strings have to match a name in actions() letter for letter, as the compiler does
    // not tie the two tables together. The pad's triggers are axes in SDL, which is why the two
    // mouse rows fill padTrigger and leave padButton empty.
    static const std::vector<ButtonBinding> list = {
        {kNoKey, SDL_BUTTON_LEFT, kNoPad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, "RightTrigger", "left click / RT",
         "fire (hold for automatic weapons); clicks what the crosshair is on"},
        {kNoKey, SDL_BUTTON_RIGHT, kNoPad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, "LeftTrigger", "right click / LT",
         "left hand's pointer: hold to point, release to choose (not built yet)"},
        {SDL_SCANCODE_SPACE, 0, SDL_CONTROLLER_BUTTON_B, kNoAxis, "RightB", "Space / B", "jump"},
        {SDL_SCANCODE_R, 0, SDL_CONTROLLER_BUTTON_RIGHTSTICK, kNoAxis, "Reload", "R / right stick press",
         "reload"},
        {SDL_SCANCODE_M, 0, SDL_CONTROLLER_BUTTON_A, kNoAxis, "RightA", "M / A", "map (not built yet)"},
        {SDL_SCANCODE_X, 0, SDL_CONTROLLER_BUTTON_X, kNoAxis, "LeftX", "X / X", "use medicine (not built yet)"},
        {SDL_SCANCODE_C, 0, SDL_CONTROLLER_BUTTON_Y, kNoAxis, "LeftY", "C / Y", "settings (not built yet)"},
        {SDL_SCANCODE_G, 0, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kNoAxis, "RightGrip", "G / RB",
         "weapon menu, on release (not built yet)"},
        {SDL_SCANCODE_F, 0, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, kNoAxis, "LeftGrip", "F / LB",
         "left hand's grip (does nothing)"},
        {SDL_SCANCODE_TAB, 0, SDL_CONTROLLER_BUTTON_START, kNoAxis, "Menu", "Tab / Start",
         "menu button (does nothing)"},
    };
    return list;
}

const std::vector<HelpLine>& DesktopBindings::help() {
    // The lambda runs once, at the first call. The order here is the order of the help: 4 lines of
    // movement, one for each of the 10 bindings, then 5 more, 19 in all.
    static const std::vector<HelpLine> lines = [] {
        std::vector<HelpLine> all = {
            {"W A S D / left stick", "walk"},
            {"Q E / right stick", "turn"},
            {"mouse", "look and aim: the gun follows the view, shots go through the crosshair"},
            {"arrow keys", "look around"},
        };
        for (const ButtonBinding& b : buttons()) all.push_back({b.keys, b.meaning});
        const std::vector<HelpLine> rest = {
            {"T", "tap the screen at the crosshair: opens a specimen tank by its handle, a locker, takes a pickup, "
                  "types a keypad key (within 4 m)"},
            {"Esc", "free the mouse pointer (click in the window to take it back)"},
            {"F1 / Back", "this help"},
            {"digits, some letters", "keys of the development tools, only with --dev-keys"},
            {"close the window", "quit"},
        };
        all.insert(all.end(), rest.begin(), rest.end());
        return all;
    }();
    return lines;
}

std::optional<engine::Key> DesktopBindings::engineKey(SDL_Scancode scancode) {
    using engine::Key;
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        // Relies on engine::Key listing its letters in SDL's order without gaps: D is 3 after A in
        // SDL, so it becomes Key::A plus 3. The digits and function keys below need the same of
        // their ranges.
        return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
    }
    // SDL puts 0 after 9, not before 1, so the range starts at 1 and the switch takes 0.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (scancode - SDL_SCANCODE_1));
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (scancode - SDL_SCANCODE_F1));
    }
    switch (scancode) {
        case SDL_SCANCODE_0: return Key::Digit0;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_RETURN: return Key::Enter;
        case SDL_SCANCODE_UP: return Key::UpArrow;
        case SDL_SCANCODE_DOWN: return Key::DownArrow;
        case SDL_SCANCODE_LEFT: return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT: return Key::RightArrow;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftControl;
        case SDL_SCANCODE_RCTRL: return Key::RightControl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        // Tab, for one, ends here: it makes no engine key event but still works as the Menu action
        // through buttons().
        default: return std::nullopt;
    }
}

}  // namespace frontend
