/*
 * Lets tests compare vectors and quaternions with a tolerance and print both values on failure.
 * The checks return an AssertionResult for use inside EXPECT_TRUE, and build their messages with
 * the stream operators, which sit in the engine namespace so argument-dependent lookup finds them.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

inline std::ostream& operator<<(std::ostream& out, Vec3 v) {
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

inline std::ostream& operator<<(std::ostream& out, Quat q) {
    return out << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

inline ::testing::AssertionResult near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    const Vec3 d = actual - expected;
    // Each axis is tested by itself, limit included, so the straight-line distance may exceed the
    // tolerance. A NaN component fails, because comparisons with NaN are false.
    if (std::fabs(d.x) <= tolerance && std::fabs(d.y) <= tolerance && std::fabs(d.z) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

// Compares raw components, so q and -q count as different here although they describe the same
// rotation; use sameRotation when the sign does not matter.
inline ::testing::AssertionResult near(Quat actual, Quat expected, float tolerance = 1e-4f) {
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance && std::fabs(actual.w - expected.w) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

// Same rotation, either sign.
inline ::testing::AssertionResult sameRotation(Quat actual, Quat expected, float degrees = 1e-3f) {
    const float apart = angleBetween(actual, expected);
    if (apart <= degrees) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual << " is " << apart << " degrees from " << expected;
}

}  // namespace engine
