/*
 * Turns each listed joint into a Bullet cone twist or hinge constraint once both of its bodies are
 * in the world. update runs before a step and tries again for entries without a constraint. remove
 * takes out constraint and entry, while dropBody leaves the entry so that a later update can make
 * the constraint anew. An entry's own and other are set exactly while it has a constraint.
 */
#include "engine/physics/internal/JointSet.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BodyProxy.h"
#include "engine/physics/internal/BulletMath.h"

namespace engine {

namespace {

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

// The joint's frame in the world: at the anchor, with Bullet's joint axis (x for a cone twist, z for
// a hinge) along the joint's axis.
btTransform worldFrame(const Joint& joint, JointKind kind) {
    const Transform& t = joint.transform();
    const Vec3 boneAxis = kind == JointKind::ConeTwist ? Vec3::right() : Vec3::forward();
    Vec3 axis = normalized(joint.axis);
    // Without a usable axis the joint takes Bullet's own, and the turn from boneAxis to itself
    // adds nothing to the object's rotation.
    if (axis == Vec3::zero()) axis = boneAxis;
    return phys::toBt(t.transformPoint(joint.anchor), t.rotation() * Quat::fromToRotation(boneAxis, axis));
}

std::unique_ptr<btTypedConstraint> constraintFor(const Joint& joint, btRigidBody& own, btRigidBody& other) {
    const JointLimits limits = joint.limits();
    const btTransform world = worldFrame(joint, limits.kind);
    // Both frames come from the same world frame, so the bodies' poses at this moment become the
    // joint's zero.
    const btTransform ownFrame = own.getWorldTransform().inverse() * world;
    const btTransform otherFrame = other.getWorldTransform().inverse() * world;
    if (limits.kind == JointKind::ConeTwist) {
        auto cone = std::make_unique<btConeTwistConstraint>(other, own, otherFrame, ownFrame);
        // One swing limit serves both swing axes, which makes the cone round.
        const float swing = radians(std::clamp(limits.swing, 0.0f, 180.0f));
        cone->setLimit(swing, swing, radians(std::clamp(limits.twist, 0.0f, 180.0f)));
        return cone;
    }
    auto hinge = std::make_unique<btHingeConstraint>(other, own, otherFrame, ownFrame);
    // Bullet measures the first body against the second: the own body's turn reads reversed.
    const float lower = std::clamp(std::min(limits.lower, limits.upper), -180.0f, 180.0f);
    const float upper = std::clamp(std::max(limits.lower, limits.upper), -180.0f, 180.0f);
    // Limits of -10 to 50 degrees go in as -50 to 10, in radians: negating also swaps which one is
    // the lower.
    hinge->setLimit(radians(-upper), radians(-lower));
    return hinge;
}

bool finite(const Joint& joint) { return phys::isFinite(joint.anchor) && phys::isFinite(joint.axis); }

}  // namespace

JointSet::JointSet(btDiscreteDynamicsWorld& world) : world_(world) {}

JointSet::~JointSet() {
    // Needs the world and the bodies to be alive still, as taking a constraint out reaches both.
    for (Entry& entry : entries_) drop(entry);
}

void JointSet::add(Joint& joint) {
    if (std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.joint == &joint; })) return;
    Entry entry;
    entry.joint = &joint;
    entries_.push_back(std::move(entry));
}

void JointSet::remove(const Joint& joint) {
    for (Entry& entry : entries_) {
        // Erasing the entry frees the constraint, which the world holds by plain pointer, so it
        // leaves the world first.
        if (entry.joint == &joint) drop(entry);
    }
    std::erase_if(entries_, [&](const Entry& e) { return e.joint == &joint; });
}

bool JointSet::joined(const Joint& joint) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.joint == &joint && e.constraint; });
}

void JointSet::dropBody(const BodyProxy& body) {
    for (Entry& entry : entries_) {
        if (entry.own == &body || entry.other == &body) drop(entry);
    }
}

void JointSet::update() {
    for (Entry& entry : entries_) {
        if (!entry.constraint) make(entry);
        // Between two kinematic bodies the constraint has nothing to move. Both pointers are set
        // here, since make sets them together with the constraint.
        if (entry.constraint) entry.constraint->setEnabled(!entry.own->kinematic() || !entry.other->kinematic());
    }
}

void JointSet::make(Entry& entry) {
    const Joint& joint = *entry.joint;
    const Rigidbody* own = joint.getComponent<Rigidbody>();
    const Rigidbody* other = joint.otherBody.get();
    const BodyProxy* ownProxy = own ? own->proxy_ : nullptr;
    const BodyProxy* otherProxy = other ? other->proxy_ : nullptr;
    if (own && other && own != other && finite(joint)) {
        // A body that is switched off comes back later; the joint waits for it.
        if (!ownProxy || !otherProxy) return;
        entry.constraint = constraintFor(joint, ownProxy->rigid(), otherProxy->rigid());
        entry.own = ownProxy;
        entry.other = otherProxy;
        // The true stops the two joined bodies from colliding with each other.
        world_.addConstraint(entry.constraint.get(), true);
        return;
    }
    // Logged once for an entry, as update comes here before every step while the joint cannot be
    // made.
    if (entry.refusalLogged) return;
    entry.refusalLogged = true;
    log().warning(joint.className() + " on \"" + joint.object().name() +
                  "\": joins nothing; it needs a rigid body on its object, another body to join and a finite anchor "
                  "and axis");
}

void JointSet::drop(Entry& entry) {
    if (!entry.constraint) return;
    world_.removeConstraint(entry.constraint.get());
    entry.constraint.reset();
    entry.own = nullptr;
    entry.other = nullptr;
}

}  // namespace engine
