/*
 * Works out where an upright capsule ends up when moved through the Bullet world, without moving
 * anything in it. move() runs the level part first, takes the raised path from stepUp() when that
 * gets further, and starts the vertical part where the level one ended. Both parts go through
 * collideAndSlide(), which stops a small gap short of surfaces so that the next sweep does not
 * begin in contact. Hits pass MoverFilter twice, by object before the shape test and by collider
 * after it.
 */
#include "engine/physics/internal/CapsuleMover.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BodyProxy.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderProxy.h"
#include "engine/physics/internal/ContactTracker.h"
#include "engine/physics/internal/PhysicsScene.h"

namespace engine::phys {

namespace {

constexpr int kSlideIterations = 4;
constexpr float kMinStep = 1e-5f;
constexpr float kMinProgress = 1e-4f;
// Surfaces the motion runs along or away from do not stop it.
constexpr float kOpposing = 1e-3f;
// The most the capsule keeps off what it touches.
constexpr float kMaxGap = 0.005f;
// Below this the normal of a touched surface faces down enough to be a ceiling.
constexpr float kCeilingY = -0.2f;
// How the top beyond a touched edge is felt for: a short ray down just past the contact.
constexpr float kEdgeInset = 0.02f;
constexpr float kEdgeRise = 0.05f;
constexpr float kEdgeDepth = 0.1f;

Vec3 levelPart(Vec3 v) { return {v.x, 0.0f, v.z}; }

// What the capsule collides with: solid colliders of other objects on layers that collide with its own.
class MoverFilter {
public:
    MoverFilter(const ColliderProxy& self, const LayerMatrix& layers) : self_(self), layers_(layers) {}

    bool acceptsObject(const btBroadphaseProxy* proxy) const {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* owner = object ? static_cast<const ObjectOwner*>(object->getUserPointer()) : nullptr;
        if (!owner) return false;
        if (owner->collider) return accepts(*owner->collider);
        // An owner without a collider of its own can only be judged by layer at this stage; the
        // result callbacks look up the part that was hit.
        return layers_.collide(self_.layer(), owner->layer);
    }

    bool accepts(const ColliderProxy& other) const {
        return &other != &self_ && !other.isTrigger() && &other.collider().object() != &self_.collider().object() &&
               layers_.collide(self_.layer(), other.layer());
    }

private:
    const ColliderProxy& self_;
    const LayerMatrix& layers_;
};

// For a compound Bullet puts the child's index in m_triangleIndex, for a mesh the triangle's.
int childIndex(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

Vec3 worldNormal(const btCollisionObject* object, const btVector3& normal, bool inWorldSpace) {
    return normalized(toVec3(inWorldSpace ? normal : object->getWorldTransform().getBasis() * normal));
}

class CapsuleSweep : public btCollisionWorld::ConvexResultCallback {
public:
    CapsuleSweep(const MoverFilter& filter, Vec3 direction) : filter_(filter), direction_(direction) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.acceptsObject(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const ColliderProxy* other =
            ContactTracker::colliderOf(result.m_hitCollisionObject, childIndex(result.m_localShapeInfo));
        if (!other || !filter_.accepts(*other)) return m_closestHitFraction;
        const Vec3 faced = worldNormal(result.m_hitCollisionObject, result.m_hitNormalLocal, normalInWorldSpace);
        // Moving along (1, 0, 0), a floor with normal (0, 1, 0) gives 0 and is passed over; a wall
        // with (-1, 0, 0) gives -1 and counts. Returning the old fraction lets the sweep go on as
        // if the hit had not been there.
        if (dot(faced, direction_) > -kOpposing || result.m_hitFraction >= m_closestHitFraction) {
            return m_closestHitFraction;
        }
        m_closestHitFraction = result.m_hitFraction;
        found = true;
        // Despite its name, this point is in world space in Bullet's sweeps.
        point = toVec3(result.m_hitPointLocal);
        normal = faced;
        return m_closestHitFraction;
    }

    bool found = false;
    Vec3 point;
    Vec3 normal;

private:
    const MoverFilter& filter_;
    Vec3 direction_;
};

class ProbeRay : public btCollisionWorld::RayResultCallback {
public:
    explicit ProbeRay(const MoverFilter& filter) : filter_(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.acceptsObject(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const ColliderProxy* other = ContactTracker::colliderOf(result.m_collisionObject, childIndex(result.m_localShapeInfo));
        if (!other || !filter_.accepts(*other)) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        // hasHit() goes by this pointer.
        m_collisionObject = result.m_collisionObject;
        normal = worldNormal(result.m_collisionObject, result.m_hitNormalLocal, normalInWorldSpace);
        return m_closestHitFraction;
    }

    Vec3 normal;

private:
    const MoverFilter& filter_;
};

}  // namespace

// A skin of 0.08 would give a gap of 0.04, cut to 0.005; a skin of 0 still keeps 0.0001. A slope
// limit of 45 degrees makes the least walkable normal y about 0.707.
CapsuleMover::CapsuleMover(PhysicsScene& scene, const ColliderProxy& self, MoveSettings settings)
    : scene_(scene),
      self_(self),
      settings_(settings),
      gap_(std::clamp(settings.skinWidth * 0.5f, 1e-4f, kMaxGap)),
      walkableY_(std::cos(std::clamp(settings.slopeLimit, 0.0f, 90.0f) * mathf::kDegToRad)) {}

// The first test keeps upright walls out at a limit of 90 degrees, where walkableY_ is about 0;
// the small allowance in the second admits a slope right at the limit.
bool CapsuleMover::walkable(Vec3 normal) const { return normal.y > kOpposing && normal.y >= walkableY_ - 1e-4f; }

CapsuleMover::Hit CapsuleMover::sweep(Vec3 from, Vec3 motion, float reach) const {
    const float length = engine::length(motion);
    const btConvexShape* shape = self_.shape() ? self_.shape()->convex() : nullptr;
    if (length < kMinStep || !shape) return {};
    const Vec3 direction = motion / length;
    const float total = length + reach;
    const MoverFilter filter(self_, scene_.layers());
    CapsuleSweep sweep(filter, direction);
    const btTransform start(btQuaternion::getIdentity(), toBt(from));
    const btTransform end(btQuaternion::getIdentity(), toBt(from + direction * total));
    scene_.collisionWorld().convexSweepTest(shape, start, end, sweep);
    if (!sweep.found) return {};
    // The fraction covers length plus reach, so the distance can exceed the motion: length 1 and
    // reach 0.08 at fraction 0.95 give 1.026.
    return {true, sweep.m_closestHitFraction * total, sweep.point, sweep.normal};
}

bool CapsuleMover::standsOnEdge(Vec3 center, const Hit& hit, float& topHeight) const {
    const Vec3 toward = normalized(levelPart(hit.point - center));
    if (toward == Vec3::zero()) return false;
    const Vec3 origin = hit.point + toward * kEdgeInset + Vec3::up() * kEdgeRise;
    const Vec3 end = origin + Vec3::down() * (kEdgeRise + kEdgeDepth);
    const MoverFilter filter(self_, scene_.layers());
    ProbeRay ray(filter);
    scene_.collisionWorld().rayTest(toBt(origin), toBt(end), ray);
    if (!ray.hasHit() || !walkable(ray.normal)) return false;
    // With the contact at height 0.3 the ray runs from 0.35 down to 0.2; a hit a third of the way
    // along gives 0.3.
    topHeight = origin.y - (kEdgeRise + kEdgeDepth) * ray.m_closestHitFraction;
    return true;
}

bool CapsuleMover::landsOn(Vec3 center, const Hit& hit) const {
    float top = 0.0f;
    return walkable(hit.normal) || (hit.normal.y > 0.0f && standsOnEdge(center, hit, top));
}

void CapsuleMover::note(const Hit& hit, Pass& pass) const {
    if (walkable(hit.normal)) {
        pass.flags = pass.flags | CollisionFlags::Below;
        pass.grounded = true;
    } else if (hit.normal.y < kCeilingY) {
        pass.flags = pass.flags | CollisionFlags::Above;
    } else {
        // Also takes slopes too steep to walk, and it is this flag that lets stepUp() try.
        pass.flags = pass.flags | CollisionFlags::Sides;
    }
}

// Moves by the motion, stopping at each surface met and sliding on along it, a few times at most.
// Walking, what is too steep to climb counts as an upright wall; falling, the motion ends on
// ground it can stand on.
CapsuleMover::Pass CapsuleMover::collideAndSlide(Vec3 from, Vec3 motion, Motion kind) const {
    Pass pass{from};
    Vec3 remaining = motion;
    for (int i = 0; i < kSlideIterations; ++i) {
        const float length = engine::length(remaining);
        if (length < kMinStep) break;
        const Vec3 direction = remaining / length;
        const Hit hit = sweep(pass.end, remaining, settings_.skinWidth);
        if (!hit.found) {
            pass.end += remaining;
            break;
        }
        // A hit at 0.5 with a gap of 0.005 moves 0.495; one nearer than the gap moves nothing
        // rather than backwards.
        const float travel = std::clamp(hit.distance - gap_, 0.0f, length);
        pass.end += direction * travel;
        // Asked before note(), which would count a steep contact on a ledge's edge as a side and
        // let the capsule slide off. Ground just within the skin counts too: falling 0.02 with the
        // floor 0.06 away travels the full 0.02 and is grounded.
        if (kind == Motion::Falling && landsOn(pass.end, hit)) {
            pass.flags = pass.flags | CollisionFlags::Below;
            pass.grounded = true;
            break;
        }
        note(hit, pass);
        if (hit.distance - gap_ >= length) break;  // only touched within the skin
        Vec3 normal = hit.normal;
        // A steep normal (-0.8, 0.6, 0) becomes (-1, 0, 0), so the slide does not turn level
        // motion upward.
        if (kind == Motion::Walking && !walkable(normal)) normal = normalized(levelPart(normal));
        if (normal == Vec3::zero()) break;
        const Vec3 leftover = direction * (length - travel);
        remaining = leftover - normal * dot(leftover, normal);
        // In a corner the slide could turn back on the wanted motion; stopping here avoids moving
        // to and fro.
        if (dot(remaining, motion) <= 0.0f) break;
    }
    return pass;
}

// Tries the motion again in three moves: up as far as the step offset or a ceiling allows, ahead
// over the whole level motion, then down onto the step. stepped is written only on success.
bool CapsuleMover::stepUp(Vec3 from, Vec3 level, const Pass& flat, Pass& stepped) const {
    if (settings_.stepOffset <= 0.0f || !hasFlag(flat.flags, CollisionFlags::Sides)) return false;
    const Hit above = sweep(from, Vec3::up() * settings_.stepOffset, 0.0f);
    const float raise = above.found ? std::clamp(above.distance - gap_, 0.0f, settings_.stepOffset) : settings_.stepOffset;
    if (raise < kMinStep) return false;
    const Pass ahead = collideAndSlide(from + Vec3::up() * raise, level, Motion::Walking);
    const Vec3 along = normalized(level);
    if (dot(ahead.end - from, along) <= dot(flat.end - from, along) + kMinProgress) return false;
    // Goes back down the raise and a little more; nothing within that means the capsule would hang
    // over a drop.
    const Hit below = sweep(ahead.end, Vec3::down() * (raise + 2.0f * gap_), 0.0f);
    if (!below.found) return false;
    const Vec3 landed = ahead.end + Vec3::down() * std::max(0.0f, below.distance - gap_);
    float top = below.point.y;
    if (!walkable(below.normal) && !standsOnEdge(landed, below, top)) return false;
    // Raised over the corner of something taller, the capsule could perch on it: not a step.
    const float feet = from.y - self_.shape()->capsuleHalfLength();
    // With the feet at 0, an offset of 0.3 and a gap of 0.005, a top up to 0.31 is accepted.
    if (top - feet > settings_.stepOffset + 2.0f * gap_) return false;
    // The flags come from the raised path, so the side that blocked the flat one is not reported
    // unless it is met again there.
    stepped = ahead;
    stepped.end = landed;
    stepped.flags = stepped.flags | CollisionFlags::Below;
    stepped.grounded = true;
    return true;
}

MoveResult CapsuleMover::move(Vec3 center, Vec3 motion) const {
    Pass result{center};
    const Vec3 level = levelPart(motion);
    if (lengthSquared(level) > 0.0f) {
        const Pass flat = collideAndSlide(center, level, Motion::Walking);
        Pass stepped;
        result = stepUp(center, level, flat, stepped) ? stepped : flat;
    }
    // Without a vertical part no ground is searched for; grounded then comes from a step or a
    // walkable slope met on the way.
    if (motion.y != 0.0f) {
        // Rising runs in this mode too: a surface met straight above faces down, so landsOn()
        // turns it away and note() records it.
        const Pass vertical = collideAndSlide(result.end, {0.0f, motion.y, 0.0f}, Motion::Falling);
        result.end = vertical.end;
        result.flags = result.flags | vertical.flags;
        result.grounded = result.grounded || vertical.grounded;
    }
    return {result.end, result.flags, result.grounded};
}

}  // namespace engine::phys
