#pragma once

namespace engine {

// Left-handed: +X right, +Y up, +Z forward, in metres.
struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 down() { return {0, -1, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 back() { return {0, 0, -1}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 left() { return {-1, 0, 0}; }

    constexpr Vec3& operator+=(Vec3 v) {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 v) {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    constexpr Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vec3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
};

constexpr Vec3 operator+(Vec3 a, Vec3 b) { return a += b; }
constexpr Vec3 operator-(Vec3 a, Vec3 b) { return a -= b; }
constexpr Vec3 operator-(Vec3 v) { return {-v.x, -v.y, -v.z}; }
constexpr Vec3 operator*(Vec3 v, float s) { return v *= s; }
constexpr Vec3 operator*(float s, Vec3 v) { return v *= s; }
constexpr Vec3 operator/(Vec3 v, float s) { return v /= s; }
constexpr bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
constexpr bool operator!=(Vec3 a, Vec3 b) { return !(a == b); }

constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
constexpr float lengthSquared(Vec3 v) { return dot(v, v); }
float length(Vec3 v);
float distance(Vec3 a, Vec3 b);
// The unit vector along v, or zero when v is (nearly) zero.
Vec3 normalized(Vec3 v);
// Some unit vector perpendicular to v, always the same one for the same v.
Vec3 anyPerpendicular(Vec3 v);

Vec3 lerp(Vec3 a, Vec3 b, float t);  // t clamped to [0, 1]
Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t);
// Steps by at most maxDistance and lands exactly on target.
Vec3 moveToward(Vec3 current, Vec3 target, float maxDistance);

// Degrees in [0, 180]; 0 when either vector has zero length.
float angleBetween(Vec3 a, Vec3 b);
// angleBetween, signed by dot(axis, cross(from, to)): forward -> right about up is +90, the
// same sense as a positive rotation about that axis.
float signedAngle(Vec3 from, Vec3 to, Vec3 axis);

// The normal need not be unit length; a zero normal leaves v unchanged.
Vec3 projectOnPlane(Vec3 v, Vec3 normal);
Vec3 reflect(Vec3 v, Vec3 normal);
Vec3 clampLength(Vec3 v, float maxLength);
// Turns a's direction toward b's by the fraction t of the angle between them while the length
// moves linearly from |a| to |b| (t clamped to [0, 1]).
Vec3 slerpDirection(Vec3 a, Vec3 b, float t);

Vec3 min(Vec3 a, Vec3 b);
Vec3 max(Vec3 a, Vec3 b);

}  // namespace engine
