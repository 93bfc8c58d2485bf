#pragma once

#include "engine/math/Vec3.h"
#include "engine/physics/CharacterController.h"

namespace engine {

class ColliderProxy;
class PhysicsScene;

namespace phys {

struct MoveSettings {
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;  // degrees
    float skinWidth = 0.08f;
};

struct MoveResult {
    Vec3 center;  // of the capsule
    CollisionFlags flags = CollisionFlags::None;
    bool grounded = false;
};

// Collide-and-slide for an upright capsule with Bullet sweeps: the level part of a motion first,
// stepping up ledges no higher than the step offset, then the vertical part.
class CapsuleMover {
public:
    CapsuleMover(PhysicsScene& scene, const ColliderProxy& self, MoveSettings settings);

    MoveResult move(Vec3 center, Vec3 motion) const;

private:
    struct Hit {
        bool found = false;
        float distance = 0.0f;  // along the motion
        Vec3 point;
        Vec3 normal;
    };
    struct Pass {
        Vec3 end;
        CollisionFlags flags = CollisionFlags::None;
        bool grounded = false;
    };
    enum class Motion { Walking, Falling };

    // The nearest surface the capsule moving from `from` by motion meets within its length plus
    // reach, among those it moves toward.
    Hit sweep(Vec3 from, Vec3 motion, float reach) const;
    Pass collideAndSlide(Vec3 from, Vec3 motion, Motion kind) const;
    bool stepUp(Vec3 from, Vec3 level, const Pass& flat, Pass& stepped) const;
    bool walkable(Vec3 normal) const;
    // Whether a steep contact is the edge of something walkable (a ledge or stair) the capsule can
    // stand on; topHeight is where that walkable top lies.
    bool standsOnEdge(Vec3 center, const Hit& hit, float& topHeight) const;
    // Falling, whether the capsule at center comes to stand on what it hit.
    bool landsOn(Vec3 center, const Hit& hit) const;
    void note(const Hit& hit, Pass& pass) const;

    PhysicsScene& scene_;
    const ColliderProxy& self_;
    MoveSettings settings_;
    float gap_;
    float walkableY_;
};

}  // namespace phys
}  // namespace engine
