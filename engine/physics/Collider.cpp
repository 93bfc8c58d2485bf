/*
 * Ties a collider to the physics scene: enabling adds it, disabling removes it, and the queries
 * here answer through its proxy. They sync the scene before reading, so that pending changes are
 * counted, and fall back to a plain answer when the collider takes no part.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/FieldCodec.h"
#include "engine/physics/ColliderSettingCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BodyProxy.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderProxy.h"
#include "engine/physics/internal/PhysicsScene.h"

namespace engine {

void Collider::describe(ClassBuilder& b) {
    b.field("isTrigger", &Collider::isTrigger);
    b.field("center", &Collider::center);
}

void Collider::onEnabled() { physics().scene().addCollider(*this); }

void Collider::onDisabled() { physics().scene().removeCollider(*this); }

bool Collider::inPhysicsWorld() const {
    if (!proxy_ || !proxy_->shape()) return false;
    // A part of a body has no need of a Bullet object of its own, so it counts by its index;
    // others must have an object that Bullet holds in its broadphase.
    if (proxy_->partIndex() >= 0) return true;
    return proxy_->object() && proxy_->object()->getBroadphaseHandle();
}

Bounds Collider::bounds() const {
    if (!inPhysicsWorld()) return {transform().position(), Vec3::zero()};
    physics().scene().syncForQuery();
    // Asked again because the sync can change whether the collider takes part, and the lines below
    // use the proxy and its shape unchecked.
    if (!inPhysicsWorld()) return {transform().position(), Vec3::zero()};
    btVector3 lo;
    btVector3 hi;
    proxy_->shape()->shape().getAabb(proxy_->bulletTransform(), lo, hi);
    return Bounds::fromMinMax(phys::toVec3(lo), phys::toVec3(hi));
}

Vec3 Collider::closestPoint(Vec3 point) const {
    if (!phys::isFinite(point)) {
        log().error("closestPoint: non-finite point refused");
        return point;
    }
    if (!inPhysicsWorld()) return point;
    physics().scene().syncForQuery();
    if (!inPhysicsWorld()) return point;
    return proxy_->worldShape().closestPoint(point);
}

Rigidbody* Collider::attachedBody() const {
    if (!proxy_) return nullptr;
    physics().scene().syncForQuery();
    // The proxy is tested again after the sync; one without a body belongs to a static collider,
    // which gives null.
    if (!proxy_ || !proxy_->body()) return nullptr;
    return &proxy_->body()->body();
}

}  // namespace engine
