#pragma once

#include "engine/math/Vec2.h"

namespace engine {

// The value of a controller action: a float (triggers, buttons as 0/1) or a Vec2 (sticks).
// A float v reads as the vector (v, 0); a vector reads as its length.
struct ActionValue {
    float scalar = 0.0f;
    Vec2 vector;

    ActionValue() = default;
    ActionValue(float value) : scalar(value), vector{value, 0.0f} {}
    ActionValue(Vec2 value);
    static ActionValue ofButton(bool down) { return ActionValue(down ? 1.0f : 0.0f); }

    bool isFinite() const;
};

}  // namespace engine
