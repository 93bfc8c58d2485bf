/*
 * Keeps one Bullet rigid body in step with a Rigidbody's fields, colliders and transform. Before a
 * step, followTransform takes in outside pose changes and applyPendingMove sets a kinematic
 * target; after it, writeBack carries the result out. The poses stored by notePose tell outside
 * moves from the body's own writes. Settings must be applied before applyPendingMove, which drops
 * the pushes still waiting.
 */
#include "engine/physics/internal/BodyProxy.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderProxy.h"

namespace engine {

namespace {

// Bullet treats a mass of zero as immovable, so a dynamic body needs a little more.
constexpr float kTinyMass = 1e-7f;
// Stands in for the inertia of a body without colliders: a solid ball half a metre across.
constexpr float kBareInertiaPerKilogram = 0.4f * 0.25f * 0.25f;

float unitDamping(float value, const char* what, const Rigidbody& body) {
    // Tested before the clamp, because std::clamp lets NaN through.
    if (!std::isfinite(value)) {
        log().error(std::string("Rigidbody on \"") + body.object().name() + "\": non-finite " + what + " refused");
        return 0.0f;
    }
    return std::clamp(value, 0.0f, 1.0f);
}

// Counts NaN as equal to NaN; otherwise a NaN field would look changed at each check and be
// applied and logged again.
bool sameFloat(float a, float b) { return a == b || (a != a && b != b); }

// A part's frame relative to the body's, from the local poses in between: free of the rounding a
// detour through world poses would add, so an unmoved part compares equal.
bool relativeFrame(const Transform& bodyTransform, const ColliderProxy& part, Vec3& position, Quat& rotation) {
    Vec3 p = part.center();
    Quat r = Quat::identity();
    const Transform* t = &part.collider().transform();
    // Each pass takes p and r from a transform's own space into its parent's. A centre of (1,0,0)
    // under scale 2 and local position (0,3,0), unrotated, becomes (2,3,0).
    for (; t && t != &bodyTransform; t = t->parent()) {
        p = t->localPosition() + t->localRotation() * engine::scale(t->localScale(), p);
        r = t->localRotation() * r;
    }
    // The walk ran past the root, so the part does not sit below this body.
    if (!t) return false;
    // The walk stops short of the body's own scale, and a Bullet pose carries none, so it goes
    // into the offset here.
    position = engine::scale(bodyTransform.lossyScale(), p);
    rotation = normalized(r);
    return phys::isFinite(position) && phys::isFinite(rotation);
}

}  // namespace

// Sets up the pose but not the body's fields: mass, damping and the kinematic state keep their
// defaults until applySettings runs.
BodyProxy::BodyProxy(Rigidbody& body) : body_(body) {
    owner_.body = this;
    owner_.movable = true;
    owner_.layer = body.object().layer();
    // Declared before rigid_, so it is destroyed after the body that points to it.
    compound_ = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, compound_.get(), btVector3(0.1f, 0.1f, 0.1f));
    rigid_ = std::make_unique<btRigidBody>(info);
    rigid_->setUserPointer(&owner_);
    Vec3 position;
    Quat rotation;
    if (transformPose(position, rotation)) {
        placeAt(position, rotation);
    } else {
        log().error("Rigidbody on \"" + body.object().name() + "\": non-finite pose refused");
    }
    notePose();
}

BodyProxy::~BodyProxy() = default;

ColliderProxy* BodyProxy::partAt(int index) const {
    return index >= 0 && static_cast<size_t>(index) < parts_.size() ? parts_[static_cast<size_t>(index)] : nullptr;
}

// Changes the lists alone: the compound keeps its child, and the other parts their old indices,
// until rebuildCompound.
void BodyProxy::removeCollider(const ColliderProxy& collider) {
    std::erase(parts_, &collider);
    std::erase(riders_, &collider);
}

void BodyProxy::rebuildCompound() {
    auto fresh = std::make_unique<btCompoundShape>(true, static_cast<int>(parts_.size()));
    for (size_t i = 0; i < parts_.size(); ++i) {
        ColliderProxy& part = *parts_[i];
        part.becomePart(*this, static_cast<int>(i));
        Vec3 position;
        Quat rotation;
        if (!relativeFrame(body_.transform(), part, position, rotation)) {
            // A part without a usable frame still gets a child, so that child indices go on
            // matching parts_.
            position = Vec3::zero();
            rotation = Quat::identity();
        }
        fresh->addChildShape(phys::toBt(position, rotation), &part.shape()->shape());
    }
    // The body must point to the new shape before the assignment below frees the old one.
    rigid_->setCollisionShape(fresh.get());
    compound_ = std::move(fresh);
    // Inertia depends on the children, so the settings are applied again with the gravity last
    // given.
    applySettings(gravity_);
}

btTransform BodyProxy::partTransform(int index) const {
    if (index < 0 || index >= compound_->getNumChildShapes()) return rigid_->getWorldTransform();
    return rigid_->getWorldTransform() * compound_->getChildTransform(index);
}

bool BodyProxy::refreshPart(const ColliderProxy& part) {
    const int index = part.partIndex();
    if (index < 0 || index >= compound_->getNumChildShapes()) return false;
    Vec3 position;
    Quat rotation;
    if (!relativeFrame(body_.transform(), part, position, rotation)) return false;
    const btTransform wanted = phys::toBt(position, rotation);
    const btTransform& now = compound_->getChildTransform(index);
    // An exact comparison is enough, since an unmoved part goes through the same arithmetic to the
    // same result.
    if (wanted.getOrigin() == now.getOrigin() && wanted.getRotation() == now.getRotation()) return false;
    compound_->updateChildTransform(index, wanted, true);
    return true;
}

bool BodyProxy::settingsChanged() const {
    return !sameFloat(body_.mass, mass_) || body_.useGravity != useGravity_ || body_.isKinematic != kinematic_ ||
           !sameFloat(body_.drag, drag_) || !sameFloat(body_.angularDrag, angularDrag_) ||
           body_.object().layer() != owner_.layer;
}

void BodyProxy::applySettings(Vec3 gravity) {
    gravity_ = gravity;
    // The raw fields are recorded, not the corrected values, so that a refused mass is reported
    // once and not at each settingsChanged check.
    mass_ = body_.mass;
    useGravity_ = body_.useGravity;
    kinematic_ = body_.isKinematic;
    drag_ = body_.drag;
    angularDrag_ = body_.angularDrag;
    owner_.layer = body_.object().layer();

    float mass = mass_;
    if (!std::isfinite(mass)) {
        log().error("Rigidbody on \"" + body_.object().name() + "\": non-finite mass refused; using 1");
        mass = 1.0f;
    } else if (mass <= 0.0f) {
        log().warning("Rigidbody on \"" + body_.object().name() + "\": mass of " + std::to_string(mass) + " made tiny");
        mass = kTinyMass;
    }

    int flags = rigid_->getCollisionFlags();
    if (kinematic_) {
        rigid_->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid_->setMassProps(0.0f, btVector3(0, 0, 0));
        rigid_->setLinearVelocity(btVector3(0, 0, 0));
        rigid_->setAngularVelocity(btVector3(0, 0, 0));
        // Keeps the body from falling asleep, so Bullet goes on working out its velocity from its
        // moves.
        rigid_->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rigid_->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(0, 0, 0);
        if (compound_->getNumChildShapes() > 0) compound_->calculateLocalInertia(mass, inertia);
        for (int i = 0; i < 3; ++i) {
            // Written as a negation to catch NaN as well as zero. Bullet takes zero inertia as no
            // turning about that axis; a bare body of mass 2 gets 2 * 0.025 = 0.05 instead.
            if (!(inertia[i] > 0.0f)) inertia[i] = mass * kBareInertiaPerKilogram;
        }
        rigid_->setMassProps(mass, inertia);
        // Forced, because a plain setActivationState cannot leave DISABLE_DEACTIVATION.
        if (rigid_->getActivationState() == DISABLE_DEACTIVATION) rigid_->forceActivationState(ACTIVE_TAG);
        rigid_->activate(true);
    }
    const bool falls = useGravity_ && !kinematic_;
    const int bodyFlags = rigid_->getFlags();
    // With this flag Bullet does not put the world's gravity on the body when it is added to the
    // world again.
    rigid_->setFlags(falls ? bodyFlags & ~BT_DISABLE_WORLD_GRAVITY : bodyFlags | BT_DISABLE_WORLD_GRAVITY);
    // Follows setMassProps, because Bullet turns this acceleration into a force using the mass.
    rigid_->setGravity(falls ? phys::toBt(gravity) : btVector3(0, 0, 0));
    rigid_->setDamping(unitDamping(drag_, "drag", body_), unitDamping(angularDrag_, "angular drag", body_));
    rigid_->updateInertiaTensor();
    // Kept pushes wait until here because they need the new mass; they run in the order they were
    // made.
    if (!kinematic_) {
        for (const Push& pending : pendingPushes_) push(pending.force, pending.mode);
    }
    pendingPushes_.clear();
}

void BodyProxy::push(Vec3 force, ForceMode mode) {
    btRigidBody& rigid = *rigid_;
    const btVector3 f = phys::toBt(force);
    const btScalar inverseMass = rigid.getInvMass();
    switch (mode) {
        case ForceMode::Force:
            rigid.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Dividing by the inverse mass multiplies by the mass, which Bullet divides out again:
            // 3 on a mass of 2 becomes a force of 6 and still accelerates by 3.
            if (inverseMass > 0.0f) rigid.applyCentralForce(f / inverseMass);
            break;
        case ForceMode::Impulse:
            rigid.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            rigid.setLinearVelocity(rigid.getLinearVelocity() + f);
            break;
    }
    rigid.activate(true);
}

bool BodyProxy::transformPose(Vec3& position, Quat& rotation) const {
    const Transform& t = body_.transform();
    position = t.position();
    rotation = normalized(t.rotation());
    return phys::isFinite(position) && phys::isFinite(rotation);
}

void BodyProxy::placeAt(Vec3 position, Quat rotation) {
    const btTransform pose = phys::toBt(position, rotation);
    rigid_->setWorldTransform(pose);
    // Both transforms move together, so Bullet sees no distance between them and derives no
    // velocity from a teleport.
    rigid_->setInterpolationWorldTransform(pose);
    if (!kinematic_) rigid_->activate(true);
}

// Reads the pose back from the transform instead of keeping what was written, so rounding through
// the parents does not pass for a move.
void BodyProxy::notePose() {
    const Transform& t = body_.transform();
    localPosition_ = t.localPosition();
    localRotation_ = t.localRotation();
    worldPosition_ = t.position();
    worldRotation_ = t.rotation();
}

void BodyProxy::writeToTransform(Vec3 position, Quat rotation) {
    Transform& t = body_.transform();
    t.setPosition(position);
    t.setRotation(rotation);
    notePose();
}

bool BodyProxy::followTransform() {
    const Transform& t = body_.transform();
    const bool localMoved = t.localPosition() != localPosition_ || t.localRotation() != localRotation_;
    if (!localMoved && t.position() == worldPosition_ && t.rotation() == worldRotation_) return false;
    // A changed local pose means the object itself was moved, so the body goes there. If only the
    // world pose changed, a parent moved: a kinematic body goes along, a dynamic one does not.
    if (kinematic_ || localMoved) {
        Vec3 position;
        Quat rotation;
        if (transformPose(position, rotation)) {
            placeAt(position, rotation);
            notePose();
            return false;
        }
        log().error("Rigidbody on \"" + body_.object().name() + "\": non-finite pose refused");
    }
    // A parent moved (or the pose was refused): the body keeps its world pose.
    const btTransform& pose = rigid_->getWorldTransform();
    writeToTransform(phys::toVec3(pose.getOrigin()), phys::toQuat(pose.getRotation()));
    return true;
}

void BodyProxy::setPendingMove(std::optional<Vec3> position, std::optional<Quat> rotation) {
    // A later target replaces an earlier one for the same half; an empty argument leaves that half
    // alone.
    if (position) movePosition_ = position;
    if (rotation) moveRotation_ = rotation;
}

void BodyProxy::applyPendingMove() {
    // Pushes the settings of this step did not take were given to a body that stays kinematic.
    pendingPushes_.clear();
    if (!kinematic_ || (!movePosition_ && !moveRotation_)) return;
    const btTransform& now = rigid_->getWorldTransform();
    // The half without a target stays at the current Bullet pose. The targets are kept until
    // writeBack, which needs them to know that a move took place.
    const Vec3 position = movePosition_ ? *movePosition_ : phys::toVec3(now.getOrigin());
    const Quat rotation = moveRotation_ ? *moveRotation_ : phys::toQuat(now.getRotation());
    // Only the world transform: Bullet takes the velocity of a kinematic body from the difference.
    rigid_->setWorldTransform(phys::toBt(position, rotation));
}

void BodyProxy::keepVelocityBeforeStep() { velocityBeforeStep_ = phys::toVec3(rigid_->getLinearVelocity()); }

void BodyProxy::writeBack() {
    if (kinematic_) {
        // Without a move the body was already following its transform, so there is nothing to
        // write.
        if (!movePosition_ && !moveRotation_) return;
        movePosition_.reset();
        moveRotation_.reset();
    } else if (!rigid_->isActive()) {
        // A sleeping body has not moved, and skipping it leaves its transform untouched.
        return;
    }
    const btTransform& pose = rigid_->getWorldTransform();
    const Vec3 position = phys::toVec3(pose.getOrigin());
    const Quat rotation = phys::toQuat(pose.getRotation());
    if (!phys::isFinite(position) || !phys::isFinite(rotation)) {
        log().error("Rigidbody on \"" + body_.object().name() + "\": the simulation diverged; body put back");
        rigid_->setLinearVelocity(btVector3(0, 0, 0));
        rigid_->setAngularVelocity(btVector3(0, 0, 0));
        // Returns to the pose last exchanged with the transform. The velocities are cleared first,
        // or a non-finite one would spoil the next step too.
        placeAt(worldPosition_, worldRotation_);
        return;
    }
    writeToTransform(position, rotation);
}

}  // namespace engine
