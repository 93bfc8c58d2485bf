#include "engine/math/Quat.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

Quat scaled(Quat q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }

Quat sum(Quat a, Quat b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }

// The rotation taking +X, +Y, +Z onto the orthonormal right, up, forward.
Quat fromBasis(Vec3 r, Vec3 u, Vec3 f) {
    const float trace = r.x + u.y + f.z;
    if (trace > 0.0f) {
        const float s = 2.0f * std::sqrt(trace + 1.0f);
        return {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    }
    if (r.x >= u.y && r.x >= f.z) {
        const float s = 2.0f * std::sqrt(1.0f + r.x - u.y - f.z);
        return {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    }
    if (u.y >= f.z) {
        const float s = 2.0f * std::sqrt(1.0f + u.y - r.x - f.z);
        return {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    }
    const float s = 2.0f * std::sqrt(1.0f + f.z - r.x - u.y);
    return {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
}

}  // namespace

Quat Quat::fromEuler(Vec3 degrees) {
    const Quat yaw = fromAxisAngle(Vec3::up(), degrees.y);
    const Quat pitch = fromAxisAngle(Vec3::right(), degrees.x);
    const Quat roll = fromAxisAngle(Vec3::forward(), degrees.z);
    return yaw * pitch * roll;
}

Quat Quat::fromEuler(float pitch, float yaw, float roll) { return fromEuler(Vec3{pitch, yaw, roll}); }

Vec3 Quat::toEuler() const {
    const float norm = dot(*this, *this);
    if (norm == 0.0f) {
        return Vec3::zero();
    }
    // Entries of the rotation matrix R = Ry * Rx * Rz. With cp = cos(pitch) and so on, row 1 is
    // (cp*sr, cp*cr, -sp).
    const float s = 2.0f / norm;
    const float m00 = 1.0f - s * (y * y + z * z);
    const float m01 = s * (x * y - w * z);
    const float m10 = s * (x * y + w * z);
    const float m11 = 1.0f - s * (x * x + z * z);
    const float m12 = s * (y * z - w * x);
    const float m20 = s * (x * z - w * y);
    const float m21 = s * (y * z + w * x);

    // atan2 rather than asin: asin(-m12) loses about half its digits near +-90.
    const float cosPitch = std::sqrt(m10 * m10 + m11 * m11);
    const float pitch = std::atan2(-m12, cosPitch);
    // Near the pole roll and yaw turn about the same axis and row 1 is rounding noise, so the
    // whole turn goes into yaw (within about 0.0006 degrees of the pole at this threshold).
    constexpr float kGimbalCos = 1e-5f;
    const float roll = cosPitch < kGimbalCos ? 0.0f : std::atan2(m10, m11);
    // Yaw from R * Rz(-roll) = Ry * Rx, whose column 0 is (cy, 0, -sy). Taking out the roll that
    // was actually read keeps the three angles consistent when roll is poorly conditioned.
    const float cr = std::cos(roll);
    const float sr = std::sin(roll);
    const float yaw = std::atan2(m21 * sr - m20 * cr, m00 * cr - m01 * sr);
    return {mathf::wrapAngle360(pitch * mathf::kRadToDeg), mathf::wrapAngle360(yaw * mathf::kRadToDeg),
            mathf::wrapAngle360(roll * mathf::kRadToDeg)};
}

Quat Quat::fromAxisAngle(Vec3 axis, float degrees) {
    const Vec3 n = normalized(axis);
    if (n == Vec3::zero()) {
        return identity();
    }
    const float half = 0.5f * degrees * mathf::kDegToRad;
    const Vec3 v = n * std::sin(half);
    return {v.x, v.y, v.z, std::cos(half)};
}

void Quat::toAxisAngle(Vec3& axis, float& degrees) const {
    const Quat q = normalized(*this);
    degrees = 2.0f * std::acos(mathf::clamp(q.w, -1.0f, 1.0f)) * mathf::kRadToDeg;
    axis = normalized(Vec3{q.x, q.y, q.z});
    if (axis == Vec3::zero()) {
        axis = Vec3::right();
    }
}

Quat Quat::facing(Vec3 forward, Vec3 up) {
    const Vec3 f = normalized(forward);
    if (f == Vec3::zero()) {
        return identity();
    }
    const Vec3 r = normalized(cross(up, f));
    if (r == Vec3::zero()) {
        return fromToRotation(Vec3::forward(), f);
    }
    return fromBasis(r, cross(f, r), f);
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = normalized(from);
    const Vec3 b = normalized(to);
    if (a == Vec3::zero() || b == Vec3::zero()) {
        return identity();
    }
    const float cosAngle = dot(a, b);
    if (cosAngle < -1.0f + 1e-6f) {
        const Vec3 axis = anyPerpendicular(a);
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // (a x b, 1 + a.b) is the half-angle rotation scaled by 2 cos(half), so normalising is all
    // that is left.
    const Vec3 c = cross(a, b);
    return normalized(Quat{c.x, c.y, c.z, 1.0f + cosAngle});
}

Quat operator*(Quat a, Quat b) {
    return {
        a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
        a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
        a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
        a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
    };
}

Quat inverse(Quat q) {
    const float norm = dot(q, q);
    return norm == 0.0f ? Quat::identity() : scaled(conjugate(q), 1.0f / norm);
}

Quat normalized(Quat q) {
    const float len = std::sqrt(dot(q, q));
    return len < mathf::kEpsilon ? Quat::identity() : scaled(q, 1.0f / len);
}

float angleBetween(Quat a, Quat b) {
    // The relative rotation's w is dot(a, b); its |w| against the length of its vector part
    // gives the half angle without acos's loss of precision near 0.
    const Quat r = conjugate(normalized(a)) * normalized(b);
    const float vectorLength = length(Vec3{r.x, r.y, r.z});
    return 2.0f * std::atan2(vectorLength, std::fabs(r.w)) * mathf::kRadToDeg;
}

Quat slerp(Quat a, Quat b, float t) {
    const float s = mathf::clamp01(t);
    float cosAngle = dot(a, b);
    if (cosAngle < 0.0f) {
        b = -b;
        cosAngle = -cosAngle;
    }
    if (cosAngle > 0.9995f) {
        return normalized(sum(scaled(a, 1.0f - s), scaled(b, s)));
    }
    const float angle = std::acos(mathf::clamp(cosAngle, -1.0f, 1.0f));
    const float sinAngle = std::sin(angle);
    const float weightA = std::sin((1.0f - s) * angle) / sinAngle;
    const float weightB = std::sin(s * angle) / sinAngle;
    return sum(scaled(a, weightA), scaled(b, weightB));
}

Quat lerp(Quat a, Quat b, float t) {
    const float s = mathf::clamp01(t);
    return normalized(sum(scaled(a, 1.0f - s), scaled(b, s)));
}

Quat rotateToward(Quat from, Quat to, float maxDegrees) {
    const float angle = angleBetween(from, to);
    if (angle <= maxDegrees || angle == 0.0f) {
        return to;
    }
    return slerp(from, to, maxDegrees / angle);
}

}  // namespace engine
