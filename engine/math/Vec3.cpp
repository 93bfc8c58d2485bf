/*
 * Vec3 operations that need roots, trigonometry or per-component choices. Directions go through
 * normalized, which turns a too short vector into exact zero; callers compare against Vec3::zero()
 * to detect that case and pick a fallback.
 */
#include "engine/math/Vec3.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

float length(Vec3 v) { return std::sqrt(lengthSquared(v)); }

float distance(Vec3 a, Vec3 b) { return length(a - b); }

Vec3 normalized(Vec3 v) {
    const float len = length(v);
    return len < mathf::kEpsilon ? Vec3::zero() : v / len;
}

// The cross product with +X vanishes when v lies along X, so +Y steps in then. A zero v fails both
// and gives zero.
Vec3 anyPerpendicular(Vec3 v) {
    const Vec3 candidate = normalized(cross(v, Vec3::right()));
    return candidate != Vec3::zero() ? candidate : normalized(cross(v, Vec3::up()));
}

Vec3 lerp(Vec3 a, Vec3 b, float t) { return lerpUnclamped(a, b, mathf::clamp01(t)); }

Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

Vec3 moveToward(Vec3 current, Vec3 target, float maxDistance) {
    const Vec3 delta = target - current;
    const float dist = length(delta);
    // The zero test also keeps a negative maxDistance from dividing by zero when current is
    // already at target.
    if (dist <= maxDistance || dist == 0.0f) {
        return target;
    }
    return current + delta * (maxDistance / dist);
}

float angleBetween(Vec3 a, Vec3 b) {
    if (length(a) < mathf::kEpsilon || length(b) < mathf::kEpsilon) {
        return 0.0f;
    }
    // atan2 of sine and cosine parts stays accurate near 0 and 180 degrees, where acos of a
    // clamped cosine loses most of its digits.
    return std::atan2(length(cross(a, b)), dot(a, b)) * mathf::kRadToDeg;
}

// sign(0) is +1, so opposite vectors, whose cross product is zero, read as +180 and never -180.
float signedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    return angleBetween(from, to) * mathf::sign(dot(axis, cross(from, to)));
}

Vec3 projectOnPlane(Vec3 v, Vec3 normal) {
    // Normalizing first makes dot(v, n) the true distance along the normal; a zero n removes
    // nothing.
    const Vec3 n = normalized(normal);
    return v - n * dot(v, n);
}

Vec3 reflect(Vec3 v, Vec3 normal) {
    const Vec3 n = normalized(normal);
    // Taking the normal part away once lands on the plane, twice lands on the mirrored side: (1,
    // -1, 0) about up becomes (1, 1, 0).
    return v - n * (2.0f * dot(v, n));
}

Vec3 clampLength(Vec3 v, float maxLength) {
    const float len = length(v);
    // The strict test means a zero vector is not divided by its length unless maxLength is
    // negative.
    return len > maxLength ? v * (maxLength / len) : v;
}

Vec3 slerpDirection(Vec3 a, Vec3 b, float t) {
    const float s = mathf::clamp01(t);
    const float lengthA = length(a);
    const float lengthB = length(b);
    if (lengthA < mathf::kEpsilon || lengthB < mathf::kEpsilon) {
        // A vector this short has no usable direction to turn from or to, so blend in a straight
        // line.
        return lerpUnclamped(a, b, s);
    }
    const Vec3 from = a / lengthA;
    const Vec3 to = b / lengthB;
    // Turn within the plane of from and to; opposite (or equal) directions have no such plane,
    // so pick a fixed perpendicular.
    Vec3 across = normalized(to - from * dot(from, to));
    if (across == Vec3::zero()) {
        across = anyPerpendicular(from);
    }
    // from and across are perpendicular unit vectors, so the cosine and sine mix below keeps unit
    // length. With a = (2, 0, 0), b = (0, 4, 0) and t = 0.5, the turn is 45 degrees and the final
    // length 3.
    const float angle = angleBetween(from, to) * mathf::kDegToRad * s;
    const Vec3 direction = from * std::cos(angle) + across * std::sin(angle);
    return direction * mathf::lerpUnclamped(lengthA, lengthB, s);
}

Vec3 min(Vec3 a, Vec3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }

Vec3 max(Vec3 a, Vec3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

}  // namespace engine
