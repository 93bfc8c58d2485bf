/*
 * The public physics queries: each clears its output, checks its arguments, brings the scene up to
 * date and passes the work to the phys functions with a filter built from mask and trigger choice.
 * Non-finite input is logged and finds nothing; input that is finite but useless, such as a
 * negative radius, finds nothing silently. The forms that return a vector wrap those that fill
 * one.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/PhysicsScene.h"
#include "engine/physics/internal/SceneQueries.h"

namespace engine {

namespace {

// What an unlimited distance comes to: far beyond any level, well within float precision.
constexpr float kUnlimited = 1.0e5f;

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Always returns false, so that a check can log and fail in one statement.
bool refuse(const char* query) {
    log().error(std::string(query) + ": non-finite argument refused");
    return false;
}

// A unit direction and a usable distance, or false: with a log line for non-finite input.
bool checkCast(const char* query, Vec3 origin, Vec3 direction, float maxDistance, Vec3& unit, float& distance) {
    // Positive infinity is let through, as it means no limit; NaN and negative infinity are
    // refused.
    if (!finite(origin) || !finite(direction) || std::isnan(maxDistance) || maxDistance == -INFINITY) {
        return refuse(query);
    }
    unit = normalized(direction);
    // An infinite distance becomes 100000, and so does any finite one above that.
    distance = std::min(maxDistance, kUnlimited);
    // A direction that normalizes to zero fails without a log line. A distance of exactly zero
    // passes, and each caller decides whether it makes sense.
    return unit != Vec3::zero() && distance >= 0.0f;
}

phys::QueryFilter filterOf(unsigned mask, TriggerHits triggers) { return {mask, triggers == TriggerHits::Collide}; }

// Called only once the arguments have passed, so a refused query does not cause a sync.
PhysicsScene& syncedScene() {
    PhysicsScene& scene = physics().scene();
    scene.syncForQuery();
    return scene;
}

}  // namespace

PhysicsWorld& physics() { return runtime().service<PhysicsWorld>(); }

bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RayHit& hit, unsigned mask, TriggerHits triggers) {
    // Reset before the checks, so a refused ray does not leave an earlier hit in the caller's
    // variable.
    hit = RayHit{};
    Vec3 unit;
    float distance = 0.0f;
    // A ray of zero length has nothing to cross, so it is turned away here although checkCast
    // accepts it.
    if (!checkCast("raycast", origin, direction, maxDistance, unit, distance) || distance <= 0.0f) return false;
    return phys::castRay(syncedScene(), origin, unit, distance, filterOf(mask, triggers), hit);
}

void raycastAll(Vec3 origin, Vec3 direction, float maxDistance, std::vector<RayHit>& hits, unsigned mask,
                TriggerHits triggers) {
    hits.clear();
    Vec3 unit;
    float distance = 0.0f;
    if (!checkCast("raycastAll", origin, direction, maxDistance, unit, distance) || distance <= 0.0f) return;
    phys::castRayAll(syncedScene(), origin, unit, distance, filterOf(mask, triggers), hits);
}

void sphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance, std::vector<RayHit>& hits,
                   unsigned mask, TriggerHits triggers) {
    hits.clear();
    Vec3 unit;
    float distance = 0.0f;
    // checkCast knows nothing of the radius, so it is tested first; returning at once keeps it to
    // one log line even if other arguments are bad too.
    if (!std::isfinite(radius)) {
        refuse("sphereCastAll");
        return;
    }
    // Unlike a ray, a sphere with a positive radius may be cast over distance zero, as it still
    // covers space where it starts.
    if (!checkCast("sphereCastAll", origin, direction, maxDistance, unit, distance) || radius < 0.0f) return;
    // A sphere of radius zero is a ray. It gets the unit direction and the capped distance, and
    // raycastAll then finds nothing if that distance is zero.
    if (radius == 0.0f) {
        raycastAll(origin, unit, distance, hits, mask, triggers);
        return;
    }
    phys::castSphereAll(syncedScene(), origin, radius, unit, distance, filterOf(mask, triggers), hits);
}

void overlapSphere(Vec3 center, float radius, std::vector<Collider*>& found, unsigned mask, TriggerHits triggers) {
    found.clear();
    if (!finite(center) || !std::isfinite(radius)) {
        refuse("overlapSphere");
        return;
    }
    // Zero is allowed through; only a negative radius ends here.
    if (radius < 0.0f) return;
    phys::overlapSphere(syncedScene(), center, radius, filterOf(mask, triggers), found);
}

void overlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, std::vector<Collider*>& found, unsigned mask,
                TriggerHits triggers) {
    found.clear();
    // The finite() helper takes a Vec3, so the quaternion's four parts are tested here.
    const bool finiteRotation =
        std::isfinite(rotation.x) && std::isfinite(rotation.y) && std::isfinite(rotation.z) && std::isfinite(rotation.w);
    if (!finite(center) || !finite(halfExtents) || !finiteRotation) {
        refuse("overlapBox");
        return;
    }
    // One negative half extent is enough to find nothing, while a zero one, a flat box, is passed
    // on. These are half sizes: 0.5 on each axis spans a box of side 1.
    if (halfExtents.x < 0.0f || halfExtents.y < 0.0f || halfExtents.z < 0.0f) return;
    phys::overlapBox(syncedScene(), center, halfExtents, rotation, filterOf(mask, triggers), found);
}

// Builds a new vector on each call; code that queries often can pass its own to the other form,
// where clear() keeps the capacity.
std::vector<RayHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance, unsigned mask, TriggerHits triggers) {
    std::vector<RayHit> hits;
    raycastAll(origin, direction, maxDistance, hits, mask, triggers);
    return hits;
}

std::vector<RayHit> sphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance, unsigned mask,
                                  TriggerHits triggers) {
    std::vector<RayHit> hits;
    sphereCastAll(origin, radius, direction, maxDistance, hits, mask, triggers);
    return hits;
}

std::vector<Collider*> overlapSphere(Vec3 center, float radius, unsigned mask, TriggerHits triggers) {
    std::vector<Collider*> found;
    overlapSphere(center, radius, found, mask, triggers);
    return found;
}

std::vector<Collider*> overlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, unsigned mask, TriggerHits triggers) {
    std::vector<Collider*> found;
    overlapBox(center, halfExtents, rotation, found, mask, triggers);
    return found;
}

}  // namespace engine
