/*
 * Blends colours channel by channel, alpha included, and checks that all four channels are finite.
 */
#include "engine/render/Color.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

Color lerp(Color from, Color to, float t) { return lerpUnclamped(from, to, mathf::clamp01(t)); }

// A t outside [0, 1] extrapolates: from 0 to 1 at t = 1.5 gives 1.5.
Color lerpUnclamped(Color from, Color to, float t) {
    return {mathf::lerpUnclamped(from.r, to.r, t), mathf::lerpUnclamped(from.g, to.g, t),
            mathf::lerpUnclamped(from.b, to.b, t), mathf::lerpUnclamped(from.a, to.a, t)};
}

bool isFinite(Color c) { return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a); }

}  // namespace engine
