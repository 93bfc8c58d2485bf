/*
 * Gathers a frame of input from the backends and turns it into state that can be asked for and
 * into action callbacks. Each dispatchInput call resets the per-frame state, polls the backends,
 * applies the events, refills the shared pointer board and drives the on-screen joysticks; actions
 * are triggered last, so their callbacks see the finished state. Events for unknown keys, buttons
 * or devices are refused with a warning. A static pointer names the newest system, and a
 * generation number tells it from earlier ones.
 */
#include "engine/input/InputSystem.h"

#include <cmath>
#include <iterator>
#include <set>
#include <string>
#include <utility>

#include "engine/core/Guard.h"
#include "engine/core/World.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/input/Pointers.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/input/TouchMode.h"

namespace engine {

namespace {

bool isFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// A touch that ends is still listed in that frame, as no longer down but released; one that begins
// is both down and pressed.
ScreenPointer touchPointer(const Touch& touch) {
    const bool ending = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    return {touch.fingerId, touch.position, !ending, touch.phase == TouchPhase::Began, ending};
}

}  // namespace

// The newest system becomes the live one. Its generation sets it apart from an earlier system,
// even one that had the same address.
InputSystem::InputSystem() : generation_(++generationCounter_) {
    live_ = this;
    // Made now, not in the middle of the frame's walk over the systems.
    pointers();
}

InputSystem::~InputSystem() {
    // A newer system may have taken over already, and then it stays the live one.
    if (live_ == this) live_ = nullptr;
}

// Null when the system of that generation is gone or has been replaced by a newer one.
InputSystem* InputSystem::liveWithGeneration(uint64_t generation) {
    return live_ && live_->generation_ == generation ? live_ : nullptr;
}

ScriptedInputBackend& InputSystem::useScriptedBackend() {
    auto backend = std::make_unique<ScriptedInputBackend>();
    ScriptedInputBackend& result = *backend;
    // The backend set before is destroyed here, so a reference from an earlier call no longer
    // holds.
    backend_ = std::move(backend);
    return result;
}

void InputSystem::addExtraBackend(std::unique_ptr<InputBackend> backend) {
    if (backend) extraBackends_.push_back(std::move(backend));
}

// Makes the action on first use. Each action is held through a pointer of its own, so the
// reference does not depend on where the map keeps its entries.
InputAction& InputSystem::action(std::string_view name) {
    const auto it = actions_.find(name);
    if (it != actions_.end()) return *it->second;
    auto made = std::make_unique<InputAction>(std::string(name));
    InputAction& result = *made;
    actions_.emplace(std::string(name), std::move(made));
    return result;
}

// Unlike action(), this makes nothing: an unknown name gives null.
const InputAction* InputSystem::findAction(std::string_view name) const {
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second.get();
}

const InputDevice& InputSystem::device(HandNode node) const {
    const auto index = static_cast<size_t>(node);
    if (index < devices_.size()) return devices_[index];
    log().warning("input: no tracked device " + std::to_string(index));
    // Reading an unknown device gives unknownDevice_, so callers need no null check;
    // deviceToChange returns null instead, and the event is dropped.
    return unknownDevice_;
}

InputDevice* InputSystem::deviceToChange(HandNode node) {
    const auto index = static_cast<size_t>(node);
    if (index < devices_.size()) return &devices_[index];
    log().warning("input: an event for tracked device " + std::to_string(index) + " was refused");
    return nullptr;
}

Touch InputSystem::touch(size_t index) const {
    if (index < touches_.count()) return touches_.at(index);
    log().warning("input: no touch " + std::to_string(index) + " (" + std::to_string(touches_.count()) + " down)");
    return {};
}

bool InputSystem::knownKey(Key k) const {
    if (keys_.contains(static_cast<size_t>(k))) return true;
    log().warning("input: unknown key " + std::to_string(static_cast<int>(k)));
    return false;
}

// knownKey comes first in each of these three, so the key state is not asked about an index it
// does not have.
bool InputSystem::key(Key k) const { return knownKey(k) && keys_.held(static_cast<size_t>(k)); }
bool InputSystem::keyDown(Key k) const { return knownKey(k) && keys_.wentDown(static_cast<size_t>(k)); }
bool InputSystem::keyUp(Key k) const { return knownKey(k) && keys_.cameUp(static_cast<size_t>(k)); }

void InputSystem::dispatchInput() {
    beginFrame();
    const std::vector<InputEvent> events = takeFrameEvents(pollBackend().events);
    // State events from the whole frame are applied before the first action is triggered, so a
    // callback does not see a half-updated frame.
    for (const InputEvent& event : events) applyState(event);
    touches_.endFrame();
    fillPointers();
    driveJoysticks();
    for (const InputEvent& event : events) {
        // An action nobody has asked for yet is made here. The events sit in a local vector, so a
        // callback that swaps the backend does not disturb this loop.
        if (const auto* a = std::get_if<ActionEvent>(&event)) action(a->action).trigger(a->phase, a->value);
    }
}

// Splits off what must wait for the next call. With Started, Performed and Canceled for one action
// in a single frame, the first two go out now and the cancel next time, so a quick tap is spread
// over two frames. Events held back earlier come before the newly polled ones.
std::vector<InputEvent> InputSystem::takeFrameEvents(std::vector<InputEvent> polled) {
    std::vector<InputEvent> arrived = std::move(heldBack_);
    heldBack_.clear();
    arrived.insert(arrived.end(), std::make_move_iterator(polled.begin()), std::make_move_iterator(polled.end()));
    std::vector<InputEvent> now;
    std::set<std::string, std::less<>> started;
    std::set<std::string, std::less<>> waiting;
    for (InputEvent& event : arrived) {
        const auto* a = std::get_if<ActionEvent>(&event);
        // Once one event of an action waits, its later ones wait too, which keeps their order: a
        // Started behind a held Canceled must not overtake it. Other actions are not delayed.
        const bool holds = a && (waiting.count(a->action) > 0 ||
                                 (a->phase == ActionPhase::Canceled && started.count(a->action) > 0));
        if (holds) {
            // The name is copied before the move, because a points into the event.
            waiting.insert(a->action);
            heldBack_.push_back(std::move(event));
            continue;
        }
        if (a && a->phase == ActionPhase::Started) started.insert(a->action);
        now.push_back(std::move(event));
    }
    return now;
}

void InputSystem::beginFrame() {
    keys_.beginFrame();
    mouse_.beginFrame();
    touches_.beginFrame();
    for (InputDevice& device : devices_) device.beginFrame();
}

InputFrame InputSystem::pollBackend() {
    InputFrame frame;
    frame.frameNumber = time().frameCount();
    frame.unscaledTime = time().preciseUnscaledSinceStart();
    // Polled into a frame of its own: callbacks that run afterwards may swap the backend.
    if (backend_) guarded(nullptr, "input backend poll", [&] { backend_->poll(frame); });
    // Extra backends add to the same frame after the main one, so where both report the same key
    // or pose, the extra's event is applied last.
    for (const std::unique_ptr<InputBackend>& extra : extraBackends_) {
        guarded(nullptr, "input backend poll", [&] { extra->poll(frame); });
    }
    return frame;
}

void InputSystem::applyState(const InputEvent& event) {
    // The event's type picks the apply overload.
    std::visit([this](const auto& e) { apply(e); }, event);
}

void InputSystem::apply(const KeyEvent& event) {
    const auto index = static_cast<size_t>(event.key);
    const bool known = event.pressed ? keys_.press(index) : keys_.release(index);
    if (!known) log().warning("input: an event for unknown key " + std::to_string(index) + " was refused");
}

void InputSystem::apply(const MouseButtonEvent& event) {
    const bool known = event.pressed ? mouse_.press(event.button) : mouse_.release(event.button);
    if (!known) {
        log().warning("input: an event for unknown mouse button " + std::to_string(static_cast<int>(event.button)) +
                      " was refused");
    }
}

void InputSystem::apply(const MouseMoveEvent& event) {
    // A position that is not finite would be kept as the mouse's place and passed on to the
    // pointer board.
    if (!isFinite(event.position)) {
        log().warning("input: a mouse position that is not finite was refused");
        return;
    }
    mouse_.moveTo(event.position);
}

void InputSystem::apply(const MouseScrollEvent& event) {
    if (!isFinite(event.delta)) {
        log().warning("input: a mouse scroll that is not finite was refused");
        return;
    }
    mouse_.scroll(event.delta);
}

void InputSystem::apply(const PoseEvent& event) {
    if (InputDevice* device = deviceToChange(event.node)) device->setPose(event.position, event.rotation, event.tracked);
}

void InputSystem::apply(const FeatureEvent& event) {
    if (InputDevice* device = deviceToChange(event.node)) device->setFeature(event.feature, event.value);
}

// Writes to the shared board, not to this system, which is why it can be const. The board is
// emptied and rebuilt from the present state, so it keeps nothing from the last call.
void InputSystem::fillPointers() const {
    PointerBoard& board = pointers();
    board.screen.clear();
    board.rays.clear();
    if (mouse_.present()) {
        // The id -1 keeps the mouse apart from fingers, which scripts number from 0.
        board.screen.push_back({-1, mouse_.position(), mouse_.held(MouseButton::Left),
                                mouse_.wentDown(MouseButton::Left), mouse_.cameUp(MouseButton::Left)});
    }
    for (size_t i = 0; i < touches_.count(); ++i) board.screen.push_back(touchPointer(touches_.at(i)));
    const Transform* space = trackingSpace_.get();
    // Only the hands point; the head gives no ray.
    for (const HandNode hand : {HandNode::Left, HandNode::Right}) {
        const InputDevice& device = devices_[static_cast<size_t>(hand)];
        if (!device.isValid()) continue;
        RayPointer ray;
        ray.id = static_cast<int>(hand);
        // Device poses are relative to the tracking space; without one they are used as they are.
        ray.origin = space ? space->transformPoint(device.position()) : device.position();
        const Vec3 direction = device.rotation() * Vec3::forward();
        ray.direction = space ? space->transformDirection(direction) : direction;
        ray.down = device.triggerDown();
        // Pressed and released come from comparing the trigger now with how it was before: up then
        // down is a press, down then up a release.
        ray.pressedThisFrame = ray.down && !device.triggerWasDown();
        ray.releasedThisFrame = !ray.down && device.triggerWasDown();
        board.rays.push_back(ray);
    }
}

// On-screen joysticks are there for touch screens only.
void InputSystem::driveJoysticks() {
    // Done before the touch mode check, so a finger that is gone lets go of its stick even when
    // touch mode has been turned off.
    letGoOfVanishedFingers();
    if (!TouchMode::on()) return;
    for (size_t i = 0; i < touches_.count(); ++i) {
        const Touch& touch = touches_.at(i);
        if (touch.phase == TouchPhase::Began) {
            for (OnScreenJoystick* stick : findComponents<OnScreenJoystick>()) {
                // The first stick that reaches the touch takes the finger, and the rest are not
                // asked.
                if (!stick->reaches(touch.position)) continue;
                joystickFingers_[touch.fingerId] = stick;
                stick->pointerDown(touch.position);
                break;
            }
            continue;
        }
        const auto held = joystickFingers_.find(touch.fingerId);
        // A finger that began off the sticks has no entry, so sliding onto one later does not grab
        // it.
        if (held == joystickFingers_.end()) continue;
        OnScreenJoystick* stick = held->second.get();
        const bool lifted = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        // A stick disabled or gone in the meantime has let go already.
        if (lifted || !stick || !stick->held()) {
            if (stick) stick->pointerUp();
            // The loop walks the touches, not this map, so erasing here is harmless to it.
            joystickFingers_.erase(held);
        } else if (touch.phase == TouchPhase::Moved) {
            stick->pointerDrag(touch.position);
        }
    }
}

// A finger the touch screen no longer has lets go as well.
void InputSystem::letGoOfVanishedFingers() {
    // Covers a finger that drops out of the touch list without an ending phase seen here; its
    // stick would otherwise stay held. The test has a side effect: it lifts the stick, if that
    // still exists, just before the entry is removed.
    std::erase_if(joystickFingers_, [this](const auto& held) {
        for (size_t i = 0; i < touches_.count(); ++i) {
            if (touches_.at(i).fingerId == held.first) return false;
        }
        if (OnScreenJoystick* stick = held.second.get()) stick->pointerUp();
        return true;
    });
}

}  // namespace engine
