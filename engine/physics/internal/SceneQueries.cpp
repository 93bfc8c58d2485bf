/*
 * Runs ray casts, sphere casts and overlap tests on a scene's Bullet collision world and hands
 * back hits or colliders. Rays take only their candidates from the broadphase, and RayWalk then
 * tests each collider itself; sphere casts and overlaps use Bullet's sweep and contact tests, with
 * SweepHits and Overlaps as callbacks. Results hold one entry per collider, ordered by distance
 * and then serial, or by serial alone for overlaps. The working lists are statics shared between
 * calls, so one query must finish before the next begins.
 */
#include "engine/physics/internal/SceneQueries.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

#include "engine/physics/internal/BodyProxy.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderProxy.h"
#include "engine/physics/internal/ContactTracker.h"
#include "engine/physics/internal/PhysicsScene.h"

namespace engine::phys {

namespace {

struct Found {
    ColliderProxy* collider = nullptr;
    float distance = 0.0f;
    Vec3 point;
    Vec3 normal;
};

// The layer's range is checked before the shift, because shifting by a negative count or by the
// full width of the mask is undefined. With mask 0b101, layers 0 and 2 pass and layer 1 does not.
bool accepts(const QueryFilter& filter, const ColliderProxy& collider) {
    const int layer = collider.layer();
    if (layer < 0 || layer > 31 || ((filter.mask >> layer) & 1u) == 0) return false;
    return filter.triggers || !collider.isTrigger();
}

// A body's compound is let through whole; its parts are told apart per hit.
bool acceptsObject(const QueryFilter& filter, const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* owner = object ? static_cast<const ObjectOwner*>(object->getUserPointer()) : nullptr;
    // Without an ObjectOwner an object cannot be traced back to a collider, so it is left out
    // before any exact test.
    if (!owner) return false;
    return !owner->collider || accepts(filter, *owner->collider);
}

// Bullet puts the index of a compound's child in m_triangleIndex; -1 says that the hit came
// without part information.
int childIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

// Only the basis is applied, since a normal has a direction but no position. A normal already in
// world space is just brought to unit length.
Vec3 worldNormal(const btCollisionObject* object, const btVector3& normal, bool inWorldSpace) {
    return normalized(toVec3(inWorldSpace ? normal : object->getWorldTransform().getBasis() * normal));
}

RayHit toRayHit(const Found& found) {
    RayHit hit;
    hit.point = found.point;
    hit.normal = found.normal;
    hit.distance = found.distance;
    hit.collider = &found.collider->collider();
    hit.colliderRef = Ref<Collider>(found.collider->collider());
    return hit;
}

void keepNearest(std::vector<Found>& all, const Found& candidate) {
    for (Found& f : all) {
        if (f.collider != candidate.collider) continue;
        if (candidate.distance < f.distance) f = candidate;
        return;
    }
    all.push_back(candidate);
}

// Each collider is there once, so the order is whole without a stable sort (which wants memory).
void appendSorted(std::vector<Found>& found, std::vector<RayHit>& hits) {
    // Falling back on the serial makes equal distances come out the same way whatever order the
    // broadphase visited them in.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.distance < b.distance || (a.distance == b.distance && a.collider->serial() < b.collider->serial());
    });
    for (const Found& f : found) hits.push_back(toRayHit(f));
}

// Lists a query fills as it goes, emptied at each use and kept for the next: queries never nest.
std::vector<Found>& foundList() {
    static std::vector<Found> list;
    // clear() keeps the capacity, so a later query of similar size need not allocate. Each call
    // returns the same vector, so calling again wipes what an earlier caller still refers to.
    list.clear();
    return list;
}

// Kept apart from foundList() because castSphereAll needs both lists at the same time.
std::vector<ColliderProxy*>& proxyList() {
    static std::vector<ColliderProxy*> list;
    list.clear();
    return list;
}

// The nearest front-facing triangle of one mesh along a ray.
class MeshHit : public btCollisionWorld::RayResultCallback {
public:
    MeshHit() { m_flags = btTriangleRaycastCallback::kF_FilterBackfaces; }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // Returning the new fraction shortens the ray for the rest of the mesh, so a later call is
        // for a nearer triangle and may simply overwrite this one.
        m_closestHitFraction = result.m_hitFraction;
        // hasHit() looks at this pointer; left unset, meet() would take every mesh for a miss.
        m_collisionObject = result.m_collisionObject;
        normal = worldNormal(result.m_collisionObject, result.m_hitNormalLocal, normalInWorldSpace);
        return m_closestHitFraction;
    }

    Vec3 normal;
};

// Walks Bullet's broadphase along the ray and meets each candidate exactly: primitive shapes by
// their geometry, which also passes over those the ray starts inside, and triangle meshes through
// Bullet's triangle test, seen from their front only.
class RayWalk : public btBroadphaseRayCallback {
public:
    // Keeps every collider met in all, or only the nearest when all is null.
    RayWalk(QueryFilter filter, Vec3 origin, Vec3 direction, float maxDistance, std::vector<Found>* all)
        : filter_(filter),
          origin_(origin),
          direction_(direction),
          maxDistance_(maxDistance),
          all_(all),
          from_(btQuaternion::getIdentity(), toBt(origin)),
          to_(btQuaternion::getIdentity(), toBt(origin + direction * maxDistance)) {
        // The broadphase reads these fields for its box tests, so they must be filled before
        // rayTest. A zero component gets a huge finite inverse in place of a division by zero:
        // direction (0, -1, 0) gives (huge, -1, huge) with signs 0, 1, 0.
        const btVector3 unit = toBt(direction);
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = unit[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / unit[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        // Measured along the unit direction, so it is in the same units as maxDistance; boxes that
        // begin farther away are not visited.
        m_lambda_max = maxDistance;
    }

    // Called for each broadphase candidate. An object stands either for a single collider or for a
    // body, whose parts are then met one by one so that each is filtered by its own layer and
    // trigger flag. No hit ends the walk, because candidates do not arrive in order of distance.
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        const auto* owner = object ? static_cast<const ObjectOwner*>(object->getUserPointer()) : nullptr;
        if (!owner) return true;
        if (owner->collider) {
            meet(*owner->collider, *object);
        } else if (owner->body) {
            for (ColliderProxy* part : owner->body->parts()) meet(*part, *object);
        }
        return true;
    }

    const btVector3& from() const { return from_.getOrigin(); }
    const btVector3& to() const { return to_.getOrigin(); }
    // Points into the walk itself, so it is valid only while the walk lives. It stays null when
    // hits go to a list instead.
    const Found* nearest() const { return hasNearest_ ? &nearest_ : nullptr; }

private:
    void meet(ColliderProxy& collider, btCollisionObject& object) {
        if (!collider.shape() || !accepts(filter_, collider)) return;
        float distance = 0.0f;
        Vec3 normal;
        if (collider.shape()->kind() == ShapeKind::Mesh) {
            MeshHit hit;
            btCollisionWorld::rayTestSingle(from_, to_, &object, object.getCollisionShape(), object.getWorldTransform(),
                                            hit);
            if (!hit.hasHit()) return;
            // Bullet's fraction is a share of the segment from from_ to to_, which is maxDistance_
            // long for a unit direction: 0.25 of 20 is a distance of 5.
            distance = hit.m_closestHitFraction * maxDistance_;
            normal = hit.normal;
        } else if (!collider.worldShape().rayEntry(origin_, direction_, maxDistance_, distance, normal)) {
            return;
        }
        const Found candidate{&collider, distance, origin_ + direction_ * distance, normal};
        if (all_) {
            keepNearest(*all_, candidate);
        } else if (!hasNearest_ || distance < nearest_.distance) {
            nearest_ = candidate;
            hasNearest_ = true;
        }
    }

    QueryFilter filter_;
    Vec3 origin_;
    Vec3 direction_;
    float maxDistance_;
    std::vector<Found>* all_;
    btTransform from_;
    btTransform to_;
    Found nearest_;
    bool hasNearest_ = false;
};

// Gathers every accepted collider that a swept shape meets, not just the first. addSingleResult
// returns m_closestHitFraction unchanged, which keeps the sweep at its full length; returning the
// hit's own fraction would cut off colliders farther along.
class SweepHits : public btCollisionWorld::ConvexResultCallback {
public:
    SweepHits(QueryFilter filter, float maxDistance, const std::vector<ColliderProxy*>& skip, std::vector<Found>& found)
        : filter_(filter), maxDistance_(maxDistance), skip_(skip), found_(found) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return acceptsObject(filter_, proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        ColliderProxy* collider =
            ContactTracker::colliderOf(result.m_hitCollisionObject, childIndex(result.m_localShapeInfo));
        if (!collider || !accepts(filter_, *collider)) return m_closestHitFraction;
        // These were touching the sphere at its start and are already reported at distance 0, so a
        // second entry would list them twice.
        if (std::find(skip_.begin(), skip_.end(), collider) != skip_.end()) return m_closestHitFraction;
        keepNearest(found_, {collider, result.m_hitFraction * maxDistance_, toVec3(result.m_hitPointLocal),
                             worldNormal(result.m_hitCollisionObject, result.m_hitNormalLocal, normalInWorldSpace)});
        return m_closestHitFraction;
    }

private:
    QueryFilter filter_;
    float maxDistance_;
    // Held by reference, as is found_, so both lists must outlive the sweep and must not be the
    // same vector.
    const std::vector<ColliderProxy*>& skip_;
    std::vector<Found>& found_;
};

class Overlaps : public btCollisionWorld::ContactResultCallback {
public:
    Overlaps(QueryFilter filter, const btCollisionObject& probe, std::vector<ColliderProxy*>& found)
        : filter_(filter), probe_(probe), found_(found) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return acceptsObject(filter_, proxy); }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int firstIndex,
                             const btCollisionObjectWrapper* second, int, int secondIndex) override {
        // Contact tests also report pairs that are merely close. A positive distance is a gap and
        // is dropped; exactly 0 counts as touching.
        if (point.getDistance() > 0.0f) return 0;
        // The probe can be on either side of the pair, and the child index has to be taken from
        // the same side as the other object.
        const bool probeFirst = first->getCollisionObject() == &probe_;
        const btCollisionObjectWrapper* other = probeFirst ? second : first;
        ColliderProxy* collider = ContactTracker::colliderOf(other->getCollisionObject(), probeFirst ? secondIndex : firstIndex);
        // One collider can produce several contact points, so it is added only if it is not in the
        // list yet.
        if (collider && accepts(filter_, *collider) && std::find(found_.begin(), found_.end(), collider) == found_.end()) {
            found_.push_back(collider);
        }
        return 0;
    }

private:
    QueryFilter filter_;
    const btCollisionObject& probe_;
    std::vector<ColliderProxy*>& found_;
};

// Into found, by creation order.
void overlapping(PhysicsScene& scene, btCollisionShape& shape, const btTransform& pose, QueryFilter filter,
                 std::vector<ColliderProxy*>& found) {
    // A temporary object that is never added to the world; contactTest only needs its shape and
    // pose. The shape is borrowed and must outlive the call.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(pose);
    Overlaps overlaps(filter, probe, found);
    scene.collisionWorld().contactTest(&probe, overlaps);
    std::sort(found.begin(), found.end(), [](const ColliderProxy* a, const ColliderProxy* b) { return a->serial() < b->serial(); });
}

void collidersOf(const std::vector<ColliderProxy*>& proxies, std::vector<Collider*>& colliders) {
    // Resizing and then writing each slot replaces whatever the caller's list held, while reusing
    // its memory.
    colliders.resize(proxies.size());
    for (size_t i = 0; i < proxies.size(); ++i) colliders[i] = &proxies[i]->collider();
}

}  // namespace

bool castRay(PhysicsScene& scene, Vec3 origin, Vec3 direction, float maxDistance, QueryFilter filter, RayHit& hit) {
    // The null list makes the walk keep only the nearest hit. The caller's hit is written on
    // success alone and is left as it was on a miss.
    RayWalk walk(filter, origin, direction, maxDistance, nullptr);
    scene.collisionWorld().getBroadphase()->rayTest(walk.from(), walk.to(), walk);
    if (!walk.nearest()) return false;
    hit = toRayHit(*walk.nearest());
    return true;
}

void castRayAll(PhysicsScene& scene, Vec3 origin, Vec3 direction, float maxDistance, QueryFilter filter,
                std::vector<RayHit>& hits) {
    hits.clear();
    std::vector<Found>& found = foundList();
    RayWalk walk(filter, origin, direction, maxDistance, &found);
    scene.collisionWorld().getBroadphase()->rayTest(walk.from(), walk.to(), walk);
    appendSorted(found, hits);
}

// Works in two passes: first the colliders the sphere touches at its start, at distance 0 with a
// zero point and a normal against the direction, ordered by serial; then those met on the way,
// ordered by distance. The first pass must come first, since the sweep skips what it found.
void castSphereAll(PhysicsScene& scene, Vec3 origin, float radius, Vec3 direction, float maxDistance,
                   QueryFilter filter, std::vector<RayHit>& hits) {
    hits.clear();
    btSphereShape sphere(radius);
    std::vector<ColliderProxy*>& atStart = proxyList();
    overlapping(scene, sphere, btTransform(btQuaternion::getIdentity(), toBt(origin)), filter, atStart);
    for (ColliderProxy* collider : atStart) hits.push_back(toRayHit({collider, 0.0f, Vec3::zero(), -direction}));
    // A cast of zero length is complete with the overlaps at its start.
    if (maxDistance <= 0.0f) return;
    std::vector<Found>& found = foundList();
    SweepHits sweep(filter, maxDistance, atStart, found);
    const btTransform from(btQuaternion::getIdentity(), toBt(origin));
    const btTransform to(btQuaternion::getIdentity(), toBt(origin + direction * maxDistance));
    scene.collisionWorld().convexSweepTest(&sphere, from, to, sweep);
    appendSorted(found, hits);
}

void overlapSphere(PhysicsScene& scene, Vec3 center, float radius, QueryFilter filter, std::vector<Collider*>& found) {
    btSphereShape sphere(radius);
    std::vector<ColliderProxy*>& proxies = proxyList();
    overlapping(scene, sphere, btTransform(btQuaternion::getIdentity(), toBt(center)), filter, proxies);
    collidersOf(proxies, found);
}

void overlapBox(PhysicsScene& scene, Vec3 center, Vec3 halfExtents, Quat rotation, QueryFilter filter,
                std::vector<Collider*>& found) {
    btBoxShape box(toBt(halfExtents));
    std::vector<ColliderProxy*>& proxies = proxyList();
    overlapping(scene, box, toBt(center, rotation), filter, proxies);
    collidersOf(proxies, found);
}

}  // namespace engine::phys
