/*
 * The Vec2 functions that need a square root; vectors shorter than kEpsilon normalize to zero
 * rather than being divided by a tiny length.
 */
#include "engine/math/Vec2.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

float length(Vec2 v) { return std::sqrt(lengthSquared(v)); }

Vec2 normalized(Vec2 v) {
    const float len = length(v);
    return len < mathf::kEpsilon ? Vec2{} : v / len;
}

float distance(Vec2 a, Vec2 b) { return length(a - b); }

}  // namespace engine
