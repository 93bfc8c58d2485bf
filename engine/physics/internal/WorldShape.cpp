#include "engine/physics/internal/WorldShape.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace engine::phys {

namespace {

// kHair is the depth a point must exceed to count as inside, so that points on a surface stay
// outside. Below kParallel a ray is treated as parallel to a box face or a capsule's axis, which
// avoids dividing by almost nothing.
constexpr float kHair = 1e-5f;
constexpr float kParallel = 1e-9f;

float axis(Vec3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

Vec3 unitAxis(int i, float sign) {
    if (i == 0) return {sign, 0, 0};
    if (i == 1) return {0, sign, 0};
    return {0, 0, sign};
}

}  // namespace

// Solves t² + 2bt + c = 0, whose leading factor is 1 only because direction has unit length. From
// (0, 0, -5) along +z to a unit sphere at the origin, b = -5, c = 24, the discriminant is 1 and t
// = 5 - 1 = 4.
bool sphereEntry(Vec3 center, float radius, Vec3 origin, Vec3 direction, float maxDistance, float& distance) {
    const Vec3 offset = origin - center;
    const float b = dot(offset, direction);
    const float c = lengthSquared(offset) - radius * radius;
    if (c <= 0.0f) return false;  // starts inside
    const float discriminant = b * b - c;
    // The origin is known to be outside here, so a positive b means the ray is heading away from
    // the centre.
    if (b > 0.0f || discriminant < 0.0f) return false;
    const float t = -b - std::sqrt(discriminant);
    if (t > maxDistance) return false;
    distance = t < 0.0f ? 0.0f : t;
    return true;
}

WorldShape WorldShape::box(Vec3 center, Quat rotation, Vec3 halfExtents) {
    WorldShape s;
    s.kind_ = Kind::Box;
    s.center_ = center;
    s.rotation_ = normalized(rotation);
    s.halfExtents_ = halfExtents;
    return s;
}

WorldShape WorldShape::sphere(Vec3 center, float radius) {
    WorldShape s;
    s.kind_ = Kind::Sphere;
    s.center_ = center;
    s.radius_ = radius;
    return s;
}

WorldShape WorldShape::capsule(Vec3 a, Vec3 b, float radius) {
    WorldShape s;
    s.kind_ = Kind::Capsule;
    s.center_ = a;
    s.end_ = b;
    s.radius_ = radius;
    return s;
}

// The rotation is left alone because the box is aligned to the world axes, and closestPoint clamps
// it there directly.
WorldShape WorldShape::boxOf(const Bounds& bounds) {
    WorldShape s;
    s.kind_ = Kind::StandIn;
    s.center_ = bounds.center;
    s.halfExtents_ = bounds.extents;
    return s;
}

Vec3 WorldShape::closestOnSegment(Vec3 point) const {
    const Vec3 along = end_ - center_;
    const float lengthSq = lengthSquared(along);
    // With both ends in one place the capsule is a sphere, and the division below would be by
    // zero.
    if (lengthSq <= 0.0f) return center_;
    float t = dot(point - center_, along) / lengthSq;
    // For a segment from (0, 0, 0) to (0, 2, 0) and the point (1, 3, 0), t = 6 / 4 = 1.5 is cut to
    // 1, which gives the end (0, 2, 0).
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return center_ + along * t;
}

bool WorldShape::containsStrictly(Vec3 point) const {
    switch (kind_) {
        case Kind::Box: {
            const Vec3 local = inverse(rotation_) * (point - center_);
            for (int i = 0; i < 3; ++i) {
                if (std::fabs(axis(local, i)) >= axis(halfExtents_, i) - kHair) return false;
            }
            return true;
        }
        case Kind::Sphere:
            return distance(point, center_) < radius_ - kHair;
        case Kind::Capsule:
            return distance(point, closestOnSegment(point)) < radius_ - kHair;
        case Kind::StandIn:
            // A mesh need not fill its box, so being inside the box proves nothing about the mesh.
            return false;
    }
    return false;
}

Vec3 WorldShape::closestPoint(Vec3 point) const {
    switch (kind_) {
        case Kind::Box: {
            const Vec3 local = inverse(rotation_) * (point - center_);
            // Half extents of 1 turn local (3, 0.5, 0) into (1, 0.5, 0); a point inside the box is
            // not moved.
            const Vec3 clamped = min(max(local, -halfExtents_), halfExtents_);
            return center_ + rotation_ * clamped;
        }
        case Kind::StandIn:
            return min(max(point, center_ - halfExtents_), center_ + halfExtents_);
        case Kind::Sphere:
        case Kind::Capsule: {
            const Vec3 core = kind_ == Kind::Sphere ? center_ : closestOnSegment(point);
            const Vec3 offset = point - core;
            const float d = length(offset);
            // A point inside is its own nearest point. Returning it first also keeps d = 0 out of
            // the division.
            return d <= radius_ ? point : core + offset * (radius_ / d);
        }
    }
    return point;
}

bool WorldShape::rayEntry(Vec3 origin, Vec3 direction, float maxDistance, float& distance, Vec3& normal) const {
    switch (kind_) {
        case Kind::Box:
            return boxEntry(origin, direction, maxDistance, distance, normal);
        case Kind::Sphere:
            if (!sphereEntry(center_, radius_, origin, direction, maxDistance, distance)) return false;
            normal = normalized(origin + direction * distance - center_);
            return true;
        case Kind::Capsule:
            return capsuleEntry(origin, direction, maxDistance, distance, normal);
        case Kind::StandIn:
            return false;
    }
    return false;
}

// Cuts the ray with the three pairs of faces: it is inside the box from the last entry to the
// first exit. With half extents of 1, origin (0, 0, -5) and direction +z, x and y are skipped as
// parallel and z gives 4 and 6, so the ray enters at 4 with normal (0, 0, -1).
bool WorldShape::boxEntry(Vec3 origin, Vec3 direction, float maxDistance, float& distance, Vec3& normal) const {
    const Quat toLocal = inverse(rotation_);
    const Vec3 o = toLocal * (origin - center_);
    const Vec3 d = toLocal * direction;
    float enter = -INFINITY;
    float leave = INFINITY;
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        const float oi = axis(o, i);
        const float di = axis(d, i);
        const float h = axis(halfExtents_, i);
        if (std::fabs(di) < kParallel) {
            if (oi < -h || oi > h) return false;
            continue;
        }
        float t0 = (-h - oi) / di;
        float t1 = (h - oi) / di;
        // A negative direction component meets the far face first, so the pair is put in order.
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            enterAxis = i;
        }
        if (t1 < leave) leave = t1;
    }
    // A negative enter means that the ray starts inside the box or that the box lies behind it.
    if (enterAxis < 0 || enter > leave || enter < 0.0f || enter > maxDistance) return false;
    distance = enter;
    normal = rotation_ * unitAxis(enterAxis, axis(d, enterAxis) > 0.0f ? -1.0f : 1.0f);
    return true;
}

bool WorldShape::capsuleEntry(Vec3 origin, Vec3 direction, float maxDistance, float& distance, Vec3& normal) const {
    if (containsStrictly(origin)) return false;
    float best = INFINITY;
    const Vec3 along = end_ - center_;
    const Vec3 fromStart = origin - center_;
    const float alongSq = dot(along, along);
    const float alongDir = dot(along, direction);
    // Shrinks to 0 as the ray lines up with the axis; such a ray can enter only through an end
    // sphere.
    const float a = alongSq - alongDir * alongDir;
    if (alongSq > 0.0f && a > kParallel) {
        // The side of the infinite cylinder, kept where it lies between the two ends.
        const float alongStart = dot(along, fromStart);
        // All terms are scaled by alongSq, which saves normalizing the axis. For the segment (0,
        // 0, 0) to (0, 2, 0), radius 1 and a ray from (-5, 1, 0) along +x: a = 4, b = -20, c = 96,
        // h = 16, so t = (20 - 4) / 4 = 4 and y = 2, within 0 to 4.
        const float b = alongSq * dot(direction, fromStart) - alongStart * alongDir;
        const float c = alongSq * dot(fromStart, fromStart) - alongStart * alongStart - radius_ * radius_ * alongSq;
        const float h = b * b - a * c;
        if (h >= 0.0f) {
            const float t = (-b - std::sqrt(h)) / a;
            const float y = alongStart + t * alongDir;
            if (t >= 0.0f && y > 0.0f && y < alongSq) best = t;
        }
    }
    // The capsule is the side joined with a sphere at each end, so the smallest t among them is
    // the entry.
    for (const Vec3 end : {center_, end_}) {
        float t = 0.0f;
        if (sphereEntry(end, radius_, origin, direction, maxDistance, t) && t < best) best = t;
    }
    if (best > maxDistance) return false;
    distance = best;
    const Vec3 point = origin + direction * best;
    normal = normalized(point - closestOnSegment(point));
    return true;
}

}  // namespace engine::phys
