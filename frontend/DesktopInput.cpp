/*
 * Turns SDL's events into engine input events and queues them in pending_ until poll() hands them
 * over. The handlers keep sets of the keys and buttons held down; after a change to these,
 * sampleControls() works out the controller actions afresh from the sets and the pad's axes, and
 * update() repeats that once a frame for sticks and triggers. Look motion and the help toggle do
 * not pass through the queue: they are kept until takeLook() and takeHelpToggle() fetch and clear
 * them. Real touches, the mouse in touch mode and the tap key all send their touch events through
 * finger().
 */
#include "frontend/DesktopInput.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputFrame.h"
#include "frontend/DesktopBindings.h"

namespace frontend {

using engine::Vec2;

namespace {

// Other buttons, such as the side ones, give nullopt: they are remembered as held but send no
// engine event.
std::optional<engine::MouseButton> engineButton(int button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return engine::MouseButton::Left;
        case SDL_BUTTON_RIGHT: return engine::MouseButton::Right;
        case SDL_BUTTON_MIDDLE: return engine::MouseButton::Middle;
        default: return std::nullopt;
    }
}

}  // namespace

DesktopInput::~DesktopInput() { closeController(); }

Vec2 DesktopInput::padStick(int16_t x, int16_t y) {
    const Vec2 v{static_cast<float>(x) / 32767.0f, -static_cast<float>(y) / 32767.0f};
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    // The deadzone tests the stick's length, not each axis, so (0.5, 0.05) keeps its small
    // sideways part. Values past it are not stretched, so output starts at 0.12 rather than 0. The
    // return also keeps a zero length out of the division below.
    if (length < kStickDeadzone) return {};
    // Caps the length at 1: a corner reading of (1, 1) is 1.414 long and becomes about (0.707,
    // 0.707), while shorter vectors keep their values.
    const float scale = std::min(length, 1.0f) / length;
    return {v.x * scale, v.y * scale};
}

Vec2 DesktopInput::keyStick(bool up, bool down, bool left, bool right) {
    // Opposite keys cancel out. Up and right together give (1, 1), shortened below to about
    // (0.707, 0.707) so that diagonal movement is no faster.
    const Vec2 v{(right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f), (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f)};
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 1.0f ? Vec2{v.x / length, v.y / length} : v;
}

void DesktopInput::openController(int deviceIndex) {
    // The first controller opened stays in use and later ones are ignored until it is removed. A
    // failed open leaves pad_ null, so the next device added gets its chance.
    if (pad_ || !SDL_IsGameController(deviceIndex)) return;
    pad_ = SDL_GameControllerOpen(deviceIndex);
}

void DesktopInput::closeController() {
    if (pad_) SDL_GameControllerClose(pad_);
    pad_ = nullptr;
    // Without this, a button held while the pad is removed would go on counting as held.
    padButtons_.clear();
}

float DesktopInput::padAxis(SDL_GameControllerAxis axis) const {
    if (!pad_ || axis == SDL_CONTROLLER_AXIS_INVALID) return 0.0f;
    return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(pad_, axis)) / 32767.0f, 0.0f, 1.0f);
}

void DesktopInput::handle(const SDL_Event& event, int windowWidth, int windowHeight) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: handleKey(event.key); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: handleMouseButton(event.button, windowHeight); break;
        case SDL_MOUSEMOTION: handleMotion(event.motion, windowHeight); break;
        case SDL_MOUSEWHEEL:
            if (!touchMode_ && event.wheel.which != SDL_TOUCH_MOUSEID) {
                pending_.emplace_back(engine::MouseScrollEvent{{static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)}});
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: handleFinger(event.tfinger, windowWidth, windowHeight); break;
        case SDL_CONTROLLERDEVICEADDED: openController(event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // SDL sends a device index when a pad is added but an instance id when one is removed,
            // so the id is compared with that of the open pad. Removing some other pad changes
            // nothing.
            if (pad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == event.cdevice.which) {
                closeController();
                // Sampled at once, so actions the pad was holding are released without waiting for
                // the next frame.
                sampleControls();
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: handlePadButton(event.cbutton); break;
        default: break;
    }
}

void DesktopInput::handleKey(const SDL_KeyboardEvent& key) {
    if (key.repeat) return;
    const bool down = key.type == SDL_KEYDOWN;
    if (down) {
        keys_.insert(key.keysym.scancode);
    } else {
        keys_.erase(key.keysym.scancode);
    }
    if (down && key.keysym.scancode == SDL_SCANCODE_F1) helpToggled_ = true;
    // centre_ is up to date even with a free pointer, because setPointerCaptured() stores it
    // whether or not it captures.
    if (key.keysym.scancode == kTapKey) finger(kTapFinger, down ? engine::TouchPhase::Began : engine::TouchPhase::Ended, centre_);
    if (const auto engineKey = DesktopBindings::engineKey(key.keysym.scancode)) {
        pending_.emplace_back(engine::KeyEvent{*engineKey, down});
    }
    sampleControls();
}

void DesktopInput::handlePadButton(const SDL_ControllerButtonEvent& button) {
    const bool down = button.type == SDL_CONTROLLERBUTTONDOWN;
    if (down) {
        padButtons_.insert(button.button);
    } else {
        padButtons_.erase(button.button);
    }
    if (down && button.button == SDL_CONTROLLER_BUTTON_BACK) helpToggled_ = true;
    sampleControls();
}

void DesktopInput::finger(int id, engine::TouchPhase phase, Vec2 position) {
    pending_.emplace_back(engine::TouchEvent{id, phase, position});
}

void DesktopInput::moveMouse(Vec2 position) {
    // Repeated positions send nothing, which matters because a captured pointer is put at the
    // centre every frame. The mouseKnown_ test lets the first position through even if it equals
    // the starting value of mouse_.
    if (mouseKnown_ && position.x == mouse_.x && position.y == mouse_.y) return;
    mouse_ = position;
    mouseKnown_ = true;
    pending_.emplace_back(engine::MouseMoveEvent{position});
}

void DesktopInput::setPointerCaptured(bool captured, Vec2 centre) {
    captured_ = captured && !touchMode_;
    centre_ = centre;
    if (captured_) moveMouse(centre);
}

void DesktopInput::handleMouseButton(const SDL_MouseButtonEvent& button, int windowHeight) {
    if (button.which == SDL_TOUCH_MOUSEID) return;
    const bool down = button.type == SDL_MOUSEBUTTONDOWN;
    // SDL counts y from the top: in a window 720 high, 100 becomes 620.
    const Vec2 position{static_cast<float>(button.x), static_cast<float>(windowHeight - button.y)};
    if (touchMode_) {
        if (button.button == SDL_BUTTON_LEFT) {
            finger(0, down ? engine::TouchPhase::Began : engine::TouchPhase::Ended, position);
        }
        return;
    }
    if (down) {
        mouseButtons_.insert(button.button);
    } else {
        mouseButtons_.erase(button.button);
    }
    if (const auto engineButtonId = engineButton(button.button)) {
        // The move is queued ahead of the button, so the engine has the pointer in place when the
        // press arrives. While captured, that place is the centre, whatever position SDL reports.
        moveMouse(captured_ ? centre_ : position);
        pending_.emplace_back(engine::MouseButtonEvent{*engineButtonId, down});
    }
    sampleControls();
}

void DesktopInput::handleMotion(const SDL_MouseMotionEvent& motion, int windowHeight) {
    if (motion.which == SDL_TOUCH_MOUSEID) return;
    const Vec2 position{static_cast<float>(motion.x), static_cast<float>(windowHeight - motion.y)};
    if (touchMode_) {
        // Set directly rather than through moveMouse(), so touch mode queues no mouse event and
        // mouseKnown_ stays false.
        mouse_ = position;
        if (motion.state & SDL_BUTTON_LMASK) finger(0, engine::TouchPhase::Moved, position);
        return;
    }
    if (captured_) {
        // Summed, since several motions can arrive in one frame: 20 pixels to the right add 3
        // degrees. Positive y means down here, as SDL reports it.
        look_.x += static_cast<float>(motion.xrel) * kLookDegreesPerPixel;
        look_.y += static_cast<float>(motion.yrel) * kLookDegreesPerPixel;
        return;
    }
    moveMouse(position);
}

void DesktopInput::handleFinger(const SDL_TouchFingerEvent& event, int windowWidth, int windowHeight) {
    // SDL gives touch positions as fractions of the window: (0.25, 0.25) in 1280 by 720 becomes
    // (320, 540).
    const Vec2 position{event.x * static_cast<float>(windowWidth), (1.0f - event.y) * static_cast<float>(windowHeight)};
    auto found = fingers_.find(event.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        // Each new touch takes the next number, and numbers are not reused after a finger lifts.
        // SDL's own ids can be too large for the engine's int, hence the map.
        if (found == fingers_.end()) found = fingers_.emplace(event.fingerId, nextFinger_++).first;
        finger(found->second, engine::TouchPhase::Began, position);
        return;
    }
    // A move or lift without a known press is dropped, so the engine gets no touch that never
    // began.
    if (found == fingers_.end()) return;
    const bool up = event.type == SDL_FINGERUP;
    finger(found->second, up ? engine::TouchPhase::Ended : engine::TouchPhase::Moved, position);
    if (up) fingers_.erase(found);
}

Vec2 DesktopInput::takeLook(float frameTime) {
    Vec2 look = look_;
    look_ = {};
    // Down is passed as the stick's up so that y grows downwards like the mouse motion it is added
    // to. One arrow held for a frame of 0.02 seconds turns the view by 1.8 degrees.
    const Vec2 arrows = keyStick(held(SDL_SCANCODE_DOWN), held(SDL_SCANCODE_UP), held(SDL_SCANCODE_LEFT), held(SDL_SCANCODE_RIGHT));
    look.x += arrows.x * kLookDegreesPerSecond * frameTime;
    look.y += arrows.y * kLookDegreesPerSecond * frameTime;
    return look;
}

bool DesktopInput::takeHelpToggle() {
    const bool toggled = helpToggled_;
    helpToggled_ = false;
    return toggled;
}

void DesktopInput::sampleControls() {
    for (const ButtonBinding& binding : DesktopBindings::buttons()) {
        // The mouse clicks the UI as a screen pointer; were its buttons the hand's trigger too,
        // the hand's ray would click the same element a second time.
        float feature = padButtons_.count(binding.padButton) > 0 ? 1.0f : 0.0f;
        if (binding.key != SDL_SCANCODE_UNKNOWN && held(binding.key)) feature = 1.0f;
        feature = std::max(feature, padAxis(binding.padTrigger));
        const bool mouse = binding.mouseButton != 0 && mouseButtons_.count(binding.mouseButton) > 0;
        // The two values differ only through the mouse: a left click with the pad's trigger at
        // rest sets RightTrigger to 1 and its feature to 0, while a trigger pulled halfway gives
        // about 0.5 for both.
        actions_.set(binding.action, mouse ? 1.0f : feature, feature);
    }
    Vec2 move = keyStick(held(SDL_SCANCODE_W), held(SDL_SCANCODE_S), held(SDL_SCANCODE_A), held(SDL_SCANCODE_D));
    Vec2 turn = keyStick(false, false, held(SDL_SCANCODE_Q), held(SDL_SCANCODE_E));
    if (pad_) {
        const Vec2 left = padStick(SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX),
                                   SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY));
        const Vec2 right = padStick(SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_RIGHTX),
                                    SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_RIGHTY));
        // padStick() returns exact zeros inside the deadzone, so a resting pad leaves the keys in
        // charge and a moved stick replaces them rather than adding to them.
        if (left.x != 0.0f || left.y != 0.0f) move = left;
        if (right.x != 0.0f || right.y != 0.0f) turn = right;
    }
    actions_.set(DesktopBindings::kLeftStick, move);
    actions_.set(DesktopBindings::kRightStick, turn);
    // Goes last, so action changes stand in the queue behind the key or button event that caused
    // them.
    actions_.emit(pending_);
}

void DesktopInput::update() { sampleControls(); }

void DesktopInput::poll(engine::InputFrame& frame) {
    // Adds to whatever the frame already holds, then empties the queue so that each event is
    // delivered once. The sets of held keys and buttons are left alone.
    frame.events.insert(frame.events.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

}  // namespace frontend
