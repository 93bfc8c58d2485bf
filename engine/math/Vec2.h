/*
 * A plain pair of floats, zero by default, with arithmetic that works component by component and
 * passes everything by value. The constexpr operators live here; the functions that take a root
 * are only declared.
 */
#pragma once

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;
};

constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vec2 operator-(Vec2 v) { return {-v.x, -v.y}; }
constexpr Vec2 operator*(Vec2 v, float s) { return {v.x * s, v.y * s}; }
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }
// No check for zero here; normalized tests the length before it divides.
constexpr Vec2 operator/(Vec2 v, float s) { return {v.x / s, v.y / s}; }
// Exact comparison with no tolerance, so a NaN component makes a vector unequal even to itself.
constexpr bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
constexpr bool operator!=(Vec2 a, Vec2 b) { return !(a == b); }

constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// Enough for comparing two lengths without paying for a root.
constexpr float lengthSquared(Vec2 v) { return dot(v, v); }
float length(Vec2 v);
// The unit vector along v, or zero when v is (nearly) zero.
Vec2 normalized(Vec2 v);
float distance(Vec2 a, Vec2 b);

}  // namespace engine
