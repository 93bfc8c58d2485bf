#pragma once

#include <vector>

#include "engine/render/Bloom.h"
#include "engine/render/ColorAdjustments.h"
#include "engine/render/Vignette.h"

namespace engine {
class PostProcessVolume;
}

namespace frontend {

// The full-screen effects of one frame, as the final pass applies them. Effects that are off
// have an intensity of zero (or neutral adjustments).
struct PostSettings {
    engine::Bloom bloom{false, 0.0f};
    engine::Vignette vignette{false, 0.0f};
    engine::ColorAdjustments adjustments{false};
    int bloomPasses = 0;  // blur passes; 0 leaves bloom out

    // The global, enabled volumes in order of priority, each laid over the ones below by its
    // weight; the quality level sets how much bloom costs (none at the lowest level).
    static PostSettings gather(const std::vector<const engine::PostProcessVolume*>& volumes, int qualityLevel);
    static PostSettings gatherFromWorld(int qualityLevel);
};

}  // namespace frontend
