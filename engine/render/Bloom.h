#pragma once

#include "engine/render/Color.h"

namespace engine {

// Glow around pixels brighter than the threshold.
struct Bloom {
    bool active = true;
    float intensity = 0.0f;
    float threshold = 0.9f;  // brightness where the glow starts
    Color tint = Color::white();

    friend bool operator==(const Bloom&, const Bloom&) = default;
};

}  // namespace engine
