/*
 * Carries out a body's calls on the Bullet body behind proxy_. Without a proxy_, getters give zero
 * or false, velocity and force calls do nothing, and moves write the transform directly. The
 * kinematic state asked of the proxy is the one last applied, which can lag behind the isKinematic
 * field until the next step.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BodyProxy.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsScene.h"

namespace engine {

namespace {

// Hands finite back so that callers can check, log and leave in one condition. They test it first,
// so a bad argument is logged even when there is no proxy_.
bool accepted(const Rigidbody& body, const char* what, bool finite) {
    if (!finite) log().error("Rigidbody." + std::string(what) + " on \"" + body.object().name() + "\": non-finite argument refused");
    return finite;
}

}  // namespace

void Rigidbody::describe(ClassBuilder& b) {
    b.field("mass", &Rigidbody::mass);
    b.field("useGravity", &Rigidbody::useGravity);
    b.field("isKinematic", &Rigidbody::isKinematic);
    b.field("drag", &Rigidbody::drag);
    b.field("angularDrag", &Rigidbody::angularDrag);
}

Rigidbody::~Rigidbody() = default;

void Rigidbody::onEnabled() { physics().scene().addBody(*this); }

void Rigidbody::onDisabled() { physics().scene().removeBody(*this); }

Vec3 Rigidbody::velocity() const { return proxy_ ? phys::toVec3(proxy_->rigid().getLinearVelocity()) : Vec3::zero(); }

void Rigidbody::setVelocity(Vec3 velocity) {
    if (!accepted(*this, "setVelocity", phys::isFinite(velocity)) || !proxy_ || proxy_->kinematic()) return;
    proxy_->rigid().setLinearVelocity(phys::toBt(velocity));
    // Setting a velocity does not wake a sleeping Bullet body, so it is woken here.
    proxy_->rigid().activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    return proxy_ ? phys::toVec3(proxy_->rigid().getAngularVelocity()) : Vec3::zero();
}

void Rigidbody::setAngularVelocity(Vec3 velocity) {
    if (!accepted(*this, "setAngularVelocity", phys::isFinite(velocity)) || !proxy_ || proxy_->kinematic()) return;
    proxy_->rigid().setAngularVelocity(phys::toBt(velocity));
    proxy_->rigid().activate(true);
}

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (!accepted(*this, "addForce", phys::isFinite(force)) || !proxy_) return;
    if (!proxy_->kinematic()) {
        // Three cases: dynamic now, so push at once; kinematic but with the field already cleared,
        // so keep the push for the coming settings; kinematic and staying so, so drop it.
        proxy_->push(force, mode);
    } else if (!isKinematic) {
        proxy_->pushOnceDynamic(force, mode);
    }
}

void Rigidbody::addExplosionForce(float force, Vec3 center, float radius, float upwardsModifier, ForceMode mode) {
    const bool finite = std::isfinite(force) && phys::isFinite(center) && std::isfinite(radius) && std::isfinite(upwardsModifier);
    if (!accepted(*this, "addExplosionForce", finite) || !proxy_ || radius <= 0.0f) return;
    const Vec3 position = phys::toVec3(proxy_->rigid().getWorldTransform().getOrigin());
    const float reach = distance(position, center);
    if (reach >= radius) return;
    // The lowered centre sets the direction, the real one the strength. A body 3 to the side of
    // the centre, with upwardsModifier 4 and radius 6, is pushed along 0.6 sideways and 0.8 up, at
    // 1 - 3/6 = half the force.
    Vec3 away = normalized(position - (center - Vec3::up() * upwardsModifier));
    // A body exactly at the lowered centre has no direction of its own.
    if (away == Vec3::zero()) away = Vec3::up();
    addForce(away * (force * (1.0f - reach / radius)), mode);
}

bool Rigidbody::isSleeping() const { return proxy_ && proxy_->rigid().getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::wakeUp() {
    if (proxy_ && !proxy_->kinematic()) proxy_->rigid().activate(true);
}

void Rigidbody::sleep() {
    if (!proxy_ || proxy_->kinematic()) return;
    btRigidBody& rigid = proxy_->rigid();
    // Without this the old motion would resume when the body wakes.
    rigid.setLinearVelocity(btVector3(0, 0, 0));
    rigid.setAngularVelocity(btVector3(0, 0, 0));
    rigid.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::movePosition(Vec3 position) {
    if (!accepted(*this, "movePosition", phys::isFinite(position))) return;
    if (proxy_ && proxy_->kinematic()) {
        // The half not given stays untouched, so movePosition and moveRotation before the same
        // step combine.
        proxy_->setPendingMove(position, std::nullopt);
    } else {
        // For a dynamic body, followTransform finds the changed local pose before the next step
        // and teleports the Bullet body to it.
        transform().setPosition(position);
    }
}

void Rigidbody::moveRotation(Quat rotation) {
    if (!accepted(*this, "moveRotation", phys::isFinite(rotation))) return;
    if (proxy_ && proxy_->kinematic()) {
        proxy_->setPendingMove(std::nullopt, normalized(rotation));
    } else {
        transform().setRotation(normalized(rotation));
    }
}

}  // namespace engine
