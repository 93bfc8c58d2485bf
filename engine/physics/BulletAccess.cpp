/*
 * Crosses between engine colliders and Bullet objects: one way by searching the scene's proxies,
 * the other through the object's user pointer.
 */
#include "engine/physics/BulletAccess.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/ColliderProxy.h"
#include "engine/physics/internal/PhysicsScene.h"

namespace engine {

btCollisionWorld* bulletCollisionWorld(PhysicsWorld& world) {
    world.scene().syncForQuery();
    return &world.scene().collisionWorld();
}

btCollisionObject* bulletObjectOf(const Collider& collider) {
    for (const auto& proxy : physics().scene().colliders()) {
        // Matches by address, not by value, and walks the proxies one by one, so its cost grows
        // with their number.
        if (&proxy->collider() == &collider) return proxy->object();
    }
    return nullptr;
}

const Collider* colliderOf(const btCollisionObject& object) {
    // The cast is unchecked: a user pointer that is set must point to an ObjectOwner.
    const auto* owner = static_cast<const ObjectOwner*>(object.getUserPointer());
    return owner && owner->collider ? &owner->collider->collider() : nullptr;
}

}  // namespace engine
