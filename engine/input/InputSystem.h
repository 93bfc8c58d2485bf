#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/ButtonStates.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputBackend.h"
#include "engine/input/InputDevice.h"
#include "engine/input/Key.h"
#include "engine/input/Mouse.h"
#include "engine/input/TouchScreen.h"

namespace engine {

class OnScreenJoystick;
class ScriptedInputBackend;

// The input of the running engine. In the frame's input phase (before the frame steps) it polls
// its backend, updates keys, mouse, touches and tracked devices, fills the pointer board for the
// UI, hands fingers to the on-screen joysticks, then runs the action callbacks in the order their
// events arrived. An action that starts in a frame is not canceled in that same frame: its
// cancel, and every later event of that action, waits for the next frame, so each press is seen
// by at least one frame step.
class InputSystem : public EngineSystem {
public:
    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    void dispatchInput() override;
    int order() const override { return 0; }

    void setBackend(std::unique_ptr<InputBackend> backend) { backend_ = std::move(backend); }
    InputBackend* backend() const { return backend_.get(); }
    // Installs a fresh scripted backend and returns it.
    ScriptedInputBackend& useScriptedBackend();
    // A source polled after the backend every frame, whatever the backend (an input script beside
    // the person's input in a window).
    void addExtraBackend(std::unique_ptr<InputBackend> backend);

    // Made on first use.
    InputAction& action(std::string_view name);
    const InputAction* findAction(std::string_view name) const;

    // An unknown node reads as a device that is never valid, with a log line.
    const InputDevice& device(HandNode node) const;
    TrackedPose trackedPose(HandNode node) const { return device(node).pose(); }
    // The rig whose tracking space the device poses are in; controller rays are turned into
    // world space through it. Empty: the poses are world poses.
    void setTrackingSpace(Ref<Transform> space) { trackingSpace_ = space; }

    size_t touchCount() const { return touches_.count(); }
    // Out of range: a touch with finger id -1, with a log line.
    Touch touch(size_t index) const;
    // Whether that finger moves an on-screen joystick. In touch mode a finger that goes down
    // within an active, free joystick's reach (the first such joystick) moves it until it lifts.
    bool fingerHoldsJoystick(int fingerId) const { return joystickFingers_.count(fingerId) > 0; }

    bool key(Key k) const;      // held
    bool keyDown(Key k) const;  // went down this frame
    bool keyUp(Key k) const;    // came up this frame

    bool mousePresent() const { return mouse_.present(); }
    Vec2 mousePosition() const { return mouse_.position(); }
    Vec2 mouseScroll() const { return mouse_.scrollDelta(); }
    bool mouseButton(MouseButton button) const { return mouse_.held(button); }
    bool mouseButtonDown(MouseButton button) const { return mouse_.wentDown(button); }
    bool mouseButtonUp(MouseButton button) const { return mouse_.cameUp(button); }

    // Each input system is a new generation; bindings made in an earlier one do nothing.
    uint64_t generation() const { return generation_; }
    // The live input system of that generation, if there still is one.
    static InputSystem* liveWithGeneration(uint64_t generation);

private:
    InputFrame pollBackend();
    // This frame's events: those held back last frame, then the new ones, less those held back now.
    std::vector<InputEvent> takeFrameEvents(std::vector<InputEvent> polled);
    void beginFrame();
    void applyState(const InputEvent& event);
    void apply(const KeyEvent& event);
    void apply(const MouseButtonEvent& event);
    void apply(const MouseMoveEvent& event);
    void apply(const MouseScrollEvent& event);
    void apply(const TouchEvent& event) { touches_.apply(event); }
    void apply(const PoseEvent& event);
    void apply(const FeatureEvent& event);
    void apply(const ActionEvent&) {}  // dispatched after the state events
    InputDevice* deviceToChange(HandNode node);
    bool knownKey(Key k) const;
    void fillPointers() const;
    void driveJoysticks();
    void letGoOfVanishedFingers();

    static inline uint64_t generationCounter_ = 0;
    static inline InputSystem* live_ = nullptr;

    uint64_t generation_;
    std::unique_ptr<InputBackend> backend_;
    std::vector<std::unique_ptr<InputBackend>> extraBackends_;
    std::map<std::string, std::unique_ptr<InputAction>, std::less<>> actions_;
    std::array<InputDevice, kHandNodeCount> devices_{InputDevice(HandNode::Left), InputDevice(HandNode::Right),
                                                     InputDevice(HandNode::Head)};
    InputDevice unknownDevice_{HandNode::Head};
    Ref<Transform> trackingSpace_;
    std::vector<InputEvent> heldBack_;  // actions' cancels (and what followed them) for the next frame
    TouchScreen touches_;
    std::map<int, Ref<OnScreenJoystick>> joystickFingers_;
    ButtonStates keys_{kKeyCount};
    Mouse mouse_;
};

}  // namespace engine
