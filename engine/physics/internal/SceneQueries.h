#pragma once

#include <vector>

#include "engine/physics/Physics.h"

namespace engine {

class PhysicsScene;

namespace phys {

// Which colliders a query sees.
struct QueryFilter {
    unsigned mask = kAllLayers;
    bool triggers = true;
};

// The queries behind Physics.h, on a scene already in step and with checked arguments: a unit
// direction and a finite, positive distance (zero allowed for sphere casts). Lists of results are
// written into the caller's list, which they clear first.
bool castRay(PhysicsScene& scene, Vec3 origin, Vec3 direction, float maxDistance, QueryFilter filter, RayHit& hit);
void castRayAll(PhysicsScene& scene, Vec3 origin, Vec3 direction, float maxDistance, QueryFilter filter,
                std::vector<RayHit>& hits);
void castSphereAll(PhysicsScene& scene, Vec3 origin, float radius, Vec3 direction, float maxDistance,
                   QueryFilter filter, std::vector<RayHit>& hits);
void overlapSphere(PhysicsScene& scene, Vec3 center, float radius, QueryFilter filter, std::vector<Collider*>& found);
void overlapBox(PhysicsScene& scene, Vec3 center, Vec3 halfExtents, Quat rotation, QueryFilter filter,
                std::vector<Collider*>& found);

}  // namespace phys
}  // namespace engine
