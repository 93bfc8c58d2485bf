#include "engine/physics/BulletAccess.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsScene.h"

namespace engine {

btCollisionWorld* bulletCollisionWorld(PhysicsWorld& world) {
    world.scene().syncForQuery();
    return &world.scene().collisionWorld();
}

int bulletClosestRays(btCollisionWorld& world, const Vec3* origins, const Vec3* ends, size_t count) {
    int hits = 0;
    for (size_t i = 0; i < count; ++i) {
        const btVector3 from = phys::toBt(origins[i]);
        const btVector3 to = phys::toBt(ends[i]);
        btCollisionWorld::ClosestRayResultCallback closest(from, to);
        world.rayTest(from, to, closest);
        if (closest.hasHit()) ++hits;
    }
    return hits;
}

}  // namespace engine
