/*
 * Scalar helpers built in layers: the angle functions rest on wrapRepeat, and the angle
 * interpolation and stepping rest on angleDifference. Angles are in degrees throughout.
 */
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace engine::mathf {

float inverseLerp(float a, float b, float value) {
    if (a == b) {
        // Equal ends would divide by zero below.
        return 0.0f;
    }
    return clamp01((value - a) / (b - a));
}

bool approximately(float a, float b) {
    // The relative part rules for large values, about 0.001 at 1000; below a magnitude of about 1
    // the fixed floor of roughly 9.5e-7 takes over, so values near zero can still match.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8.0f * FLT_EPSILON);
    return std::fabs(a - b) < tolerance;
}

float wrapRepeat(float t, float length) {
    if (length <= 0.0f) {
        return 0.0f;
    }
    // floor rounds down, not toward zero, so negative input wraps upward: -30 with length 360
    // gives -30 + 360 = 330.
    const float wrapped = t - std::floor(t / length) * length;
    // A tiny negative t rounds to exactly length; keep the half-open range.
    return wrapped >= length || wrapped < 0.0f ? 0.0f : wrapped;
}

float pingPong(float t, float length) {
    // Folds a sawtooth of twice the length about its middle: with length 3, t = 4 gives 3 - |4 -
    // 3| = 2 and t = 5 gives 1.
    return length - std::fabs(wrapRepeat(t, 2.0f * length) - length);
}

float wrapAngle360(float degrees) { return wrapRepeat(degrees, 360.0f); }

float wrapAngle180(float degrees) {
    const float wrapped = wrapAngle360(degrees);
    // Only values above 180 move down a turn, so 270 becomes -90 while 180 stays 180.
    return wrapped > 180.0f ? wrapped - 360.0f : wrapped;
}

float angleDifference(float current, float target) { return wrapAngle180(target - current); }

// From 350 to 10 the difference is +20, so t = 0.5 gives 360, not 0.
float lerpAngle(float a, float b, float t) { return a + angleDifference(a, b) * clamp01(t); }

float moveToward(float current, float target, float maxDelta) {
    const float delta = target - current;
    // Returning target here prevents stepping past it and swinging back and forth on later calls.
    if (std::fabs(delta) <= maxDelta) {
        return target;
    }
    return current + sign(delta) * maxDelta;
}

float moveTowardAngle(float current, float target, float maxDelta) {
    const float delta = angleDifference(current, target);
    if (std::fabs(delta) <= maxDelta) {
        return target;
    }
    // The step is not wrapped: from 350 toward 10 by 15 gives 365, while a reach of 30 returns 10
    // itself.
    return current + sign(delta) * maxDelta;
}

float smoothStep(float from, float to, float t) {
    const float s = clamp01(t);
    return lerpUnclamped(from, to, s * s * (3.0f - 2.0f * s));
}

}  // namespace engine::mathf
