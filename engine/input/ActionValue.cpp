/*
 * Fills both readings from a vector: (3, 4) has the scalar 5.
 */
#include "engine/input/ActionValue.h"

#include <cmath>

namespace engine {

ActionValue::ActionValue(Vec2 value) : scalar(length(value)), vector(value) {}

bool ActionValue::isFinite() const {
    return std::isfinite(scalar) && std::isfinite(vector.x) && std::isfinite(vector.y);
}

}  // namespace engine
