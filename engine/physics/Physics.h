#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

class Collider;
class PhysicsWorld;

inline constexpr unsigned kAllLayers = 0xFFFFFFFFu;

// Whether queries report trigger colliders.
enum class TriggerHits { Collide, Ignore };

struct RayHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;  // valid within the frame of the query
    Ref<Collider> colliderRef;     // for keeping beyond it
};

// The physics service: gravity, the layer collision matrix and the simulation.
PhysicsWorld& physics();

// Queries see every enabled collider of an active object whose layer is in the mask. A ray reports
// nothing for a collider it starts inside (nor for the back of a mesh's triangles); a direction of
// zero length or a non-finite argument finds nothing. An infinite maxDistance means no limit.
bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RayHit& hit, unsigned mask = kAllLayers,
             TriggerHits triggers = TriggerHits::Collide);
// Every collider along the ray once, nearest first.
std::vector<RayHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance, unsigned mask = kAllLayers,
                               TriggerHits triggers = TriggerHits::Collide);
// Every collider the moving sphere touches once, nearest first. Those it overlaps where it starts
// come first, at distance 0 with a zero point and the reversed direction as normal.
std::vector<RayHit> sphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                  unsigned mask = kAllLayers, TriggerHits triggers = TriggerHits::Collide);
// Each overlapping collider once, in creation order.
std::vector<Collider*> overlapSphere(Vec3 center, float radius, unsigned mask = kAllLayers,
                                     TriggerHits triggers = TriggerHits::Collide);
std::vector<Collider*> overlapBox(Vec3 center, Vec3 halfExtents, Quat rotation = Quat::identity(),
                                  unsigned mask = kAllLayers, TriggerHits triggers = TriggerHits::Collide);

// The same into the caller's list, cleared first: a list kept from call to call makes the query
// cost no allocation once it has grown.
void raycastAll(Vec3 origin, Vec3 direction, float maxDistance, std::vector<RayHit>& hits, unsigned mask = kAllLayers,
                TriggerHits triggers = TriggerHits::Collide);
void sphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance, std::vector<RayHit>& hits,
                   unsigned mask = kAllLayers, TriggerHits triggers = TriggerHits::Collide);
void overlapSphere(Vec3 center, float radius, std::vector<Collider*>& found, unsigned mask = kAllLayers,
                   TriggerHits triggers = TriggerHits::Collide);
void overlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, std::vector<Collider*>& found,
                unsigned mask = kAllLayers, TriggerHits triggers = TriggerHits::Collide);

}  // namespace engine
