/*
 * Moves an upright capsule on request: move() checks its input, syncs the scene, lets CapsuleMover
 * work out where the capsule ends up, then writes that to the transform and the physics scene.
 * Grounding, flags and velocity are kept from that result for the getters to read until a later
 * move.
 */
#include "engine/physics/CharacterController.h"

#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/physics/ColliderSettingCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/CapsuleMover.h"
#include "engine/physics/internal/ColliderProxy.h"
#include "engine/physics/internal/PhysicsScene.h"

namespace engine {

namespace {

// A non-finite setting falls back to its default, with a log line.
float usable(float value, float fallback, const char* what, const CharacterController& controller) {
    if (std::isfinite(value)) return value;
    log().error("CharacterController on \"" + controller.object().name() + "\": non-finite " + what + " refused");
    return fallback;
}

}  // namespace

void CharacterController::describe(ClassBuilder& b) {
    Collider::describe(b);
    b.field("height", &CharacterController::height);
    b.field("radius", &CharacterController::radius);
    b.field("stepOffset", &CharacterController::stepOffset);
    b.field("slopeLimit", &CharacterController::slopeLimit);
    b.field("skinWidth", &CharacterController::skinWidth);
    b.field("minMoveDistance", &CharacterController::minMoveDistance);
}

ColliderShape CharacterController::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Capsule;
    s.radius = radius;
    s.height = height;
    s.direction = 1;
    s.upright = true;
    return s;
}

CollisionFlags CharacterController::move(Vec3 motion) {
    // This return and the one for non-finite motion leave grounding, flags and velocity as they
    // were.
    if (!activeAndEnabled() || !proxy()) return CollisionFlags::None;
    if (!phys::isFinite(motion)) {
        log().error("CharacterController.move on \"" + object().name() + "\": non-finite motion refused");
        return CollisionFlags::None;
    }
    // With the default of 0.001, a motion of length 0.0005 stops here: velocity drops to zero,
    // while the stored grounding and flags stay those of the last completed move.
    if (length(motion) < usable(minMoveDistance, 0.001f, "minMoveDistance", *this)) {
        velocity_ = Vec3::zero();
        return CollisionFlags::None;
    }
    PhysicsScene& scene = physics().scene();
    scene.syncForQuery();
    Vec3 capsuleCenter;
    Quat frame;
    // Asked after the sync, which may change whether the collider still takes part; the check also
    // covers a null proxy before it is used.
    if (!inPhysicsWorld() || !proxy()->frameFromTransform(capsuleCenter, frame)) return CollisionFlags::None;

    phys::MoveSettings settings;
    settings.stepOffset = std::max(0.0f, usable(stepOffset, 0.3f, "stepOffset", *this));
    settings.slopeLimit = usable(slopeLimit, 45.0f, "slopeLimit", *this);
    settings.skinWidth = std::max(0.0f, usable(skinWidth, 0.08f, "skinWidth", *this));
    const phys::MoveResult result = phys::CapsuleMover(scene, *proxy(), settings).move(capsuleCenter, motion);

    const Vec3 start = transform().position();
    // The mover works on the capsule's centre, which can lie away from the transform's position,
    // so only the difference is applied: a centre going from y 1.0 to 1.2 raises the transform by
    // 0.2.
    transform().setPosition(start + (result.center - capsuleCenter));
    // Must follow setPosition, since the call is given the proxy and not the new position.
    scene.placeObject(*proxy());

    grounded_ = result.grounded;
    flags_ = result.flags;
    const float frameTime = time().frameTime();
    // Uses the distance really covered, so a blocked move reads slower than the motion asked for:
    // 0.1 units in a 0.02 s frame gives 5. A zero frame time gives zero instead of a division by
    // zero.
    velocity_ = frameTime > 0.0f ? (transform().position() - start) / frameTime : Vec3::zero();
    return result.flags;
}

}  // namespace engine
