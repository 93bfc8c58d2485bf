#pragma once

namespace engine::mathf {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;
// Vectors and quaternions shorter than this count as zero: normalising them gives zero (or
// identity) instead of blowing up.
inline constexpr float kEpsilon = 1e-5f;

constexpr float clamp(float value, float lo, float hi) {
    return value < lo ? lo : (value > hi ? hi : value);
}
constexpr float clamp01(float value) { return clamp(value, 0.0f, 1.0f); }

constexpr float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr float lerp(float a, float b, float t) { return lerpUnclamped(a, b, clamp01(t)); }

// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
float inverseLerp(float a, float b, float value);

// Equal up to a relative 1e-6, with an absolute floor of 8 float epsilons near zero.
bool approximately(float a, float b);

// t - floor(t / length) * length, always in [0, length); 0 when length <= 0.
float wrapRepeat(float t, float length);
// Goes 0 -> length -> 0 as t goes 0 -> length -> 2 * length, and repeats.
float pingPong(float t, float length);

float wrapAngle360(float degrees);  // [0, 360)
float wrapAngle180(float degrees);  // (-180, 180]
// The shortest signed turn from current to target, in (-180, 180].
float angleDifference(float current, float target);
// Interpolates along the shortest turn; the result is not wrapped, so it stays continuous.
float lerpAngle(float a, float b, float t);

// Steps current toward target by at most maxDelta and lands exactly on target.
float moveToward(float current, float target, float maxDelta);
// As moveToward along the shortest turn; returns target itself once it is within reach.
float moveTowardAngle(float current, float target, float maxDelta);

// Hermite ease (3t^2 - 2t^3) of the clamped t, mapped onto from..to.
float smoothStep(float from, float to, float t);

constexpr float sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

}  // namespace engine::mathf
