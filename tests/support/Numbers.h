#pragma once

#include <cmath>
#include <limits>

#include "engine/math/Vec3.h"

namespace testsupport {

// Numbers no input should let through.
inline constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
inline constexpr float kInf = std::numeric_limits<float>::infinity();

// The distance between two points seen from above: their heights do not count.
inline float horizontalGap(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace testsupport
