#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine::phys {

// A collider's shape placed in the world, for the exact answers Bullet only approximates: where a
// ray enters, whether a point is inside, the nearest point. Meshes are stood in for by their box.
class WorldShape {
public:
    static WorldShape box(Vec3 center, Quat rotation, Vec3 halfExtents);
    static WorldShape sphere(Vec3 center, float radius);
    // The points within radius of the segment from a to b.
    static WorldShape capsule(Vec3 a, Vec3 b, float radius);
    static WorldShape boxOf(const Bounds& bounds);

    // Farther inside than a hair; never for a mesh's stand-in.
    bool containsStrictly(Vec3 point) const;
    Vec3 closestPoint(Vec3 point) const;
    // Where a ray from outside enters within maxDistance; direction of unit length.
    bool rayEntry(Vec3 origin, Vec3 direction, float maxDistance, float& distance, Vec3& normal) const;
    bool isStandIn() const { return kind_ == Kind::StandIn; }

private:
    enum class Kind { Box, Sphere, Capsule, StandIn };

    bool boxEntry(Vec3 origin, Vec3 direction, float maxDistance, float& distance, Vec3& normal) const;
    bool capsuleEntry(Vec3 origin, Vec3 direction, float maxDistance, float& distance, Vec3& normal) const;
    Vec3 closestOnSegment(Vec3 point) const;

    Kind kind_ = Kind::Box;
    Vec3 center_;            // box, sphere; segment start for a capsule
    Vec3 end_;               // capsule segment end
    Quat rotation_;          // box
    Vec3 halfExtents_;       // box
    float radius_ = 0.0f;    // sphere, capsule
};

// Where a ray meets a sphere from outside, if it does within maxDistance.
bool sphereEntry(Vec3 center, float radius, Vec3 origin, Vec3 direction, float maxDistance, float& distance);

}  // namespace engine::phys
