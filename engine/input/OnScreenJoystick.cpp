/*
 * Turns one finger's position into a stick deflection and reports it to a named action. A press
 * takes the stick, drags update it and a release zeroes it; valueAt() checks and converts each
 * position before any state changes, so a refused one leaves the stick as it was. The axis values
 * are computed on demand from the same deflection.
 */
#include "engine/input/OnScreenJoystick.h"

#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

void OnScreenJoystick::describe(ClassBuilder& b) {
    b.field("controlAction", &OnScreenJoystick::controlAction);
    b.field("movementRange", &OnScreenJoystick::movementRange);
    b.field("centre", &OnScreenJoystick::centre);
    b.field("xAxis", &OnScreenJoystick::xAxis);
    b.field("yAxis", &OnScreenJoystick::yAxis);
    b.method("pointerUp", &OnScreenJoystick::pointerUp);
}

// The input system is made here rather than from the pointer handlers, which the UI calls in the
// middle of the frame's walk over the systems.
void OnScreenJoystick::onCreated() { input(); }

void OnScreenJoystick::onDisabled() {
    // Without this the action would stay started after the stick is gone.
    if (held_) pointerUp();
}

bool OnScreenJoystick::valueAt(Vec2 position, Vec2& value) const {
    const char* problem = nullptr;
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) problem = "a pointer position that is not finite";
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y)) problem = "a centre that is not finite";
    // Written as a negated comparison so that NaN is refused too. When several checks fail, the
    // last one names the problem.
    if (!(movementRange > 0.0f) || !std::isfinite(movementRange)) problem = "a movement range that is not positive";
    if (problem) {
        log().warning("OnScreenJoystick on \"" + object().name() + "\" refused " + problem);
        return false;
    }
    // With a range of 50, a finger 25 pixels right of the centre gives (0.5, 0), and one 100
    // pixels right gives (2, 0), cut to (1, 0).
    const Vec2 offset = (position - centre) / movementRange;
    const float l = length(offset);
    value = l > 1.0f ? offset / l : offset;
    return true;
}

void OnScreenJoystick::tell(ActionPhase phase) const {
    if (!controlAction.empty()) input().action(controlAction).trigger(phase, value_);
}

void OnScreenJoystick::pointerDown(Vec2 position) {
    // A second press while held counts as a drag, so the action is not started twice.
    if (held_) return pointerDrag(position);
    Vec2 value;
    if (!valueAt(position, value)) return;
    held_ = true;
    value_ = value;
    tell(ActionPhase::Started);
}

void OnScreenJoystick::pointerDrag(Vec2 position) {
    if (!held_) {
        log().warning("OnScreenJoystick on \"" + object().name() + "\": a drag without a pointer down was ignored");
        return;
    }
    Vec2 value;
    // An unchanged deflection sends nothing, as when the finger rests.
    if (!valueAt(position, value) || value == value_) return;
    value_ = value;
    tell(ActionPhase::Performed);
}

void OnScreenJoystick::pointerUp() {
    if (!held_) return;
    held_ = false;
    // Cleared before the action is told, so the cancel carries a zero deflection.
    value_ = {};
    tell(ActionPhase::Canceled);
}

bool OnScreenJoystick::reaches(Vec2 position) const {
    const Vec2 offset = position - centre;
    // With a range of 50 this is 75 pixels; a press between 50 and 75 takes the stick at full
    // deflection.
    const float reach = movementRange * kGrabRadius;
    return activeAndEnabled() && !held_ && lengthSquared(offset) <= reach * reach;
}

Vec2 OnScreenJoystick::axisValues() const {
    const float dt = time().frameTime();
    return {value_.x * xAxis.speed * dt, value_.y * yAxis.speed * dt};
}

}  // namespace engine
