#pragma once

#include <SDL2/SDL.h>

#include <map>
#include <set>
#include <vector>

#include "engine/input/InputBackend.h"
#include "engine/input/Touch.h"
#include "engine/math/Vec2.h"
#include "frontend/ActionTracker.h"

namespace frontend {

// The engine's input backend on the desktop: SDL's keyboard, mouse, touch and game controller
// events become key, mouse, touch and controller action events (see DesktopBindings), each as
// it arrives, so a press and release between two frames both reach the engine, in order. While
// the pointer is captured the mouse turns the view and points at the window's centre; otherwise
// it is a free pointer. In touch mode the mouse acts as one finger and gives no mouse events. The
// tap key puts a finger down at the window's centre, where the crosshair is, and lifts it.
class DesktopInput : public engine::InputBackend {
public:
    static constexpr float kStickDeadzone = 0.12f;
    static constexpr float kLookDegreesPerPixel = 0.15f;
    static constexpr float kLookDegreesPerSecond = 90.0f;  // arrow keys
    static constexpr SDL_Scancode kTapKey = SDL_SCANCODE_T;  // a finger on the screen at the crosshair
    static constexpr int kTapFinger = 1000;                  // its finger, apart from the real ones

    explicit DesktopInput(bool touchMode) : touchMode_(touchMode) {}
    ~DesktopInput() override;

    // windowHeight turns SDL's top-left origin into the engine's bottom-left one.
    void handle(const SDL_Event& event, int windowWidth, int windowHeight);
    // Once before each frame: the game controller's sticks and triggers, which SDL reports as states.
    void update();
    void poll(engine::InputFrame& frame) override;
    // An event made elsewhere (the rig's poses), delivered with the next poll.
    void add(engine::InputEvent event) { pending_.push_back(std::move(event)); }

    // Captured: mouse motion looks, and the pointer stays at centre (the window's, in pixels).
    void setPointerCaptured(bool captured, engine::Vec2 centre);
    bool pointerCaptured() const { return captured_; }

    // Degrees the view should turn since the last call (captured mouse motion and arrow keys).
    engine::Vec2 takeLook(float frameTime);
    engine::Vec2 mousePosition() const { return mouse_; }
    // The mouse has been somewhere in the window (a move, a click or a capture) since the start.
    bool mouseKnown() const { return mouseKnown_; }
    bool touchMode() const { return touchMode_; }
    // Back (or F1) was pressed since the last call.
    bool takeHelpToggle();

    // Applies a deadzone to one stick axis pair read from SDL (y down) into the engine's (y up).
    static engine::Vec2 padStick(int16_t x, int16_t y);
    // WASD-style keys into a stick of length at most 1.
    static engine::Vec2 keyStick(bool up, bool down, bool left, bool right);

private:
    void handleKey(const SDL_KeyboardEvent& key);
    void handleMouseButton(const SDL_MouseButtonEvent& button, int windowHeight);
    void handleMotion(const SDL_MouseMotionEvent& motion, int windowHeight);
    void handleFinger(const SDL_TouchFingerEvent& finger, int windowWidth, int windowHeight);
    void handlePadButton(const SDL_ControllerButtonEvent& button);
    void finger(int id, engine::TouchPhase phase, engine::Vec2 position);
    void moveMouse(engine::Vec2 position);
    // The controller actions from what is held now; their changes go out at once.
    void sampleControls();
    void openController(int deviceIndex);
    void closeController();
    float padAxis(SDL_GameControllerAxis axis) const;
    bool held(SDL_Scancode key) const { return keys_.count(key) > 0; }

    bool touchMode_;
    bool captured_ = false;
    engine::Vec2 centre_;
    std::vector<engine::InputEvent> pending_;
    ActionTracker actions_;
    std::set<SDL_Scancode> keys_;
    std::set<int> mouseButtons_;
    std::set<int> padButtons_;
    engine::Vec2 mouse_;
    bool mouseKnown_ = false;
    engine::Vec2 look_;
    bool helpToggled_ = false;
    SDL_GameController* pad_ = nullptr;
    std::map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 1;  // 0 is the mouse finger
};

}  // namespace frontend
