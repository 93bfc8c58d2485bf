#pragma once

#include "engine/math/Vec3.h"

namespace engine {

// A rotation as (x, y, z, w). Nothing here flips the sign behind the caller's back: q and -q are
// the same rotation but stay distinct values. Angles are in degrees.
struct Quat {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    static constexpr Quat identity() { return {0, 0, 0, 1}; }

    // Roll about Z first, then pitch about X, then yaw about Y: qY * qX * qZ. Positive pitch
    // tips +Z down, positive yaw turns +Z toward +X.
    static Quat fromEuler(Vec3 degrees);
    static Quat fromEuler(float pitch, float yaw, float roll);
    // Each angle in [0, 360), pitch read back from [-90, 90]. At pitch +-90 the whole turn about
    // the vertical goes into yaw and roll is 0.
    Vec3 toEuler() const;

    // A zero axis gives identity.
    static Quat fromAxisAngle(Vec3 axis, float degrees);
    // degrees in [0, 360]; a negative w reads as more than 180 degrees.
    void toAxisAngle(Vec3& axis, float& degrees) const;

    // Turns +Z onto forward with +Y as close to up as possible. A zero forward gives identity;
    // a forward along up turns +Z onto it by the shortest arc.
    static Quat facing(Vec3 forward, Vec3 up = Vec3::up());
    // The shortest-arc rotation taking the direction of from onto that of to.
    static Quat fromToRotation(Vec3 from, Vec3 to);
};

// Hamilton product: (a * b) * v rotates v by b first, then by a.
Quat operator*(Quat a, Quat b);
// q * (v, 0) * conjugate(q), expanded: (w^2 - u.u) v + 2 (u.v) u + 2 w (u x v) with u = (x, y, z).
// For a unit q that is v turned by q.
inline Vec3 operator*(Quat q, Vec3 v) {
    const Vec3 u{q.x, q.y, q.z};
    return v * (q.w * q.w - dot(u, u)) + u * (2.0f * dot(u, v)) + cross(u, v) * (2.0f * q.w);
}
constexpr Quat operator-(Quat q) { return {-q.x, -q.y, -q.z, -q.w}; }
constexpr bool operator==(Quat a, Quat b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
constexpr bool operator!=(Quat a, Quat b) { return !(a == b); }

constexpr float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
constexpr Quat conjugate(Quat q) { return {-q.x, -q.y, -q.z, q.w}; }
// conjugate / squared norm; a zero quaternion gives identity.
Quat inverse(Quat q);
// Unit length with the same sign; a zero quaternion gives identity.
Quat normalized(Quat q);

// Degrees in [0, 180]; q and -q are 0 apart.
float angleBetween(Quat a, Quat b);
// Spherical interpolation over the shorter arc (b is negated when dot(a, b) < 0), t clamped.
Quat slerp(Quat a, Quat b, float t);
// Component-wise interpolation, normalized, t clamped; no hemisphere check.
Quat lerp(Quat a, Quat b, float t);
// Turns from toward to by at most maxDegrees; returns to itself once it is within reach.
Quat rotateToward(Quat from, Quat to, float maxDegrees);

}  // namespace engine
