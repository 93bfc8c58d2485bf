#pragma once

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_scancode.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/input/HandNode.h"
#include "engine/input/Key.h"

namespace frontend {

// A named controller action of the rig, and the tracked-device feature it also moves.
struct ControllerActionInfo {
    const char* name;
    engine::HandNode hand;
    engine::DeviceFeature feature;
    bool stick;          // a Vec2 value rather than a button or trigger
    bool movesFeature;   // false: an action of its own, no device feature behind it
};

// A button of the keyboard, mouse or game controller standing in for a controller action.
struct ButtonBinding {
    SDL_Scancode key;                     // SDL_SCANCODE_UNKNOWN: none
    int mouseButton;                      // SDL_BUTTON_*; 0: none
    SDL_GameControllerButton padButton;   // SDL_CONTROLLER_BUTTON_INVALID: none
    SDL_GameControllerAxis padTrigger;    // SDL_CONTROLLER_AXIS_INVALID: none
    const char* action;
    const char* keys;     // as the help names them
    const char* meaning;  // what the player gets, as the help says it
};

// One line of the help overlay (and of the README's table): the keys and what they do for the player.
struct HelpLine {
    std::string keys;
    std::string meaning;
};

// How desktop devices stand in for a headset's two tracked controllers.
class DesktopBindings {
public:
    static constexpr const char* kLeftStick = "LeftStick";
    static constexpr const char* kRightStick = "RightStick";

    static const std::vector<ControllerActionInfo>& actions();
    static const ControllerActionInfo* findAction(const std::string& name);
    static const std::vector<ButtonBinding>& buttons();
    // Every control, the buttons among them, in the words of a player.
    static const std::vector<HelpLine>& help();

    // The engine's key for a keyboard key, when it has one.
    static std::optional<engine::Key> engineKey(SDL_Scancode scancode);
};

}  // namespace frontend
