/*
 * Moves and turns a rig from two stick actions, once each frame step. Invalid settings skip the
 * whole step; otherwise the move stick, then any linked joystick, go through walk(), which turns a
 * flat offset into a world step along the facing direction, and moveBody() applies it. Turning
 * runs last, so the steps of a frame use the heading from before that frame's turn.
 */
#include "engine/input/LocomotionProvider.h"

#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/physics/CharacterController.h"

namespace engine {

void LocomotionProvider::describe(ClassBuilder& b) {
    b.field("moveSpeed", &LocomotionProvider::moveSpeed);
    b.field("turnMode", &LocomotionProvider::turnMode);
    b.field("snapTurnDegrees", &LocomotionProvider::snapTurnDegrees);
    b.field("turnSpeed", &LocomotionProvider::turnSpeed);
    b.field("deadzone", &LocomotionProvider::deadzone);
    b.field("moveAction", &LocomotionProvider::moveAction);
    b.field("turnAction", &LocomotionProvider::turnAction);
    b.field("head", &LocomotionProvider::head);
    b.field("joystick", &LocomotionProvider::joystick);
}

void LocomotionProvider::onFrameStep() {
    if (!settingsValid()) return;
    InputSystem& system = input();
    move(outsideDeadzone(system.action(moveAction).readVec2()));
    // Only a rig played on a touch screen has one.
    if (const OnScreenJoystick* stick = optionalLink(joystick)) walk(stick->axisValues());
    turn(system.action(turnAction).readVec2());
}

bool LocomotionProvider::settingsValid() {
    const bool valid = std::isfinite(moveSpeed) && std::isfinite(snapTurnDegrees) && std::isfinite(turnSpeed) &&
                       std::isfinite(deadzone) &&
                       (turnMode == TurnMode::Snap || turnMode == TurnMode::Continuous);
    // Warns once per run of bad frames: the flag set below silences repeats, and a frame with
    // valid settings clears it.
    if (!valid && !refusedSettings_) {
        log().warning("LocomotionProvider on \"" + object().name() + "\": a setting is not finite or unknown; not moving");
    }
    refusedSettings_ = !valid;
    return valid;
}

Vec2 LocomotionProvider::outsideDeadzone(Vec2 stick) const {
    const float pushed = length(stick);
    // There is no rescaling past the deadzone: with 0.15, a push of 0.14 gives zero and one of
    // 0.15 gives 0.15. Above length 1 only the direction is kept, so (1, 1) becomes about (0.71,
    // 0.71) and diagonals are no faster.
    if (pushed < deadzone) return {};
    return pushed > 1.0f ? stick / pushed : stick;
}

Vec3 LocomotionProvider::horizontalForward() const {
    const Transform& basis = head ? *head : transform();
    // Flattened and brought back to length 1, so looking partly down neither slows the walk nor
    // steers it into the floor.
    const Vec3 forward = normalized(projectOnPlane(basis.forward(), Vec3::up()));
    // Looking straight down or up, the top of the head points where the face would.
    return lengthSquared(forward) > 0.0f ? forward : normalized(projectOnPlane(basis.up(), Vec3::up()));
}

// At 2 m/s, a full push over a 0.02 s frame walks 0.04 m.
void LocomotionProvider::move(Vec2 stick) { walk(stick * (moveSpeed * time().frameTime())); }

void LocomotionProvider::walk(Vec2 metres) {
    if (metres == Vec2{}) return;
    const Vec3 forward = horizontalForward();
    // The order of the operands matters: swapped, it would give left and mirror sideways steps.
    const Vec3 right = cross(Vec3::up(), forward);
    moveBody(forward * metres.y + right * metres.x);
}

void LocomotionProvider::turn(Vec2 stick) {
    const bool resting = length(stick) < deadzone;
    if (turnMode == TurnMode::Continuous) {
        if (!resting) turnBy(mathf::clamp(stick.x, -1.0f, 1.0f) * turnSpeed * time().frameTime());
        return;
    }
    // Only a stick back inside the deadzone arms the next snap, so holding it over turns the rig
    // once.
    if (resting) {
        snapArmed_ = true;
        return;
    }
    // A push must be mostly sideways to snap: (0.3, 0.9) does nothing and leaves the snap armed.
    if (!snapArmed_ || std::fabs(stick.x) <= 0.5f) return;
    turnBy(mathf::sign(stick.x) * snapTurnDegrees);
    snapArmed_ = false;
}

void LocomotionProvider::turnBy(float degrees) {
    if (degrees == 0.0f) return;
    Transform& rig = transform();
    const Vec3 pivot = head ? head->position() : rig.position();
    const Quat turn = Quat::fromEuler(0.0f, degrees, 0.0f);
    // Swings the rig's position around the pivot as well as rotating it, so the head stays where
    // it is. With the rig at the origin and the head 1 m ahead, a 90 degree right turn puts the
    // rig 1 m ahead and 1 m to the left.
    rig.setPosition(pivot + turn * (rig.position() - pivot));
    rig.setRotation(turn * rig.rotation());
}

// Through the rig's character controller when it has one, so walls and floors hold it.
void LocomotionProvider::moveBody(Vec3 delta) {
    if (CharacterController* controller = object().getComponent<CharacterController>()) {
        controller->move(delta);
        return;
    }
    transform().setPosition(transform().position() + delta);
}

}  // namespace engine
