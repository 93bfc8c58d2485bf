#pragma once

#include "engine/math/Vec2.h"
#include "engine/render/Color.h"

namespace engine {

// Darkens the screen toward its edges.
struct Vignette {
    bool active = true;
    float intensity = 0.0f;        // 0..1
    Vec2 center{0.5f, 0.5f};       // in screen fractions, (0, 0) bottom-left
    Color color = Color::black();
    float smoothness = 0.2f;       // 0..1, softness of the edge

    friend bool operator==(const Vignette&, const Vignette&) = default;
};

}  // namespace engine
