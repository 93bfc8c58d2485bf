#pragma once

#include "engine/render/Color.h"

namespace engine {

// Exposure and grading of the final image.
struct ColorAdjustments {
    bool active = true;
    float postExposure = 0.0f;  // in stops
    float contrast = 0.0f;      // -100..100
    float saturation = 0.0f;    // -100..100
    Color colorFilter = Color::white();

    friend bool operator==(const ColorAdjustments&, const ColorAdjustments&) = default;
};

}  // namespace engine
