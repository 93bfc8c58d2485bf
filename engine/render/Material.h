#pragma once

#include <string>

#include "engine/render/Color.h"

namespace engine {

// How a renderer's surface looks, as plain values a front end draws with. Copied, never shared.
struct Material {
    static constexpr int kDefaultRenderQueue = 2000;

    std::string name;
    Color color = Color::white();
    Color emissionColor = Color::black();
    int renderQueue = kDefaultRenderQueue;  // lower draws first

    friend bool operator==(const Material&, const Material&) = default;
};

}  // namespace engine
