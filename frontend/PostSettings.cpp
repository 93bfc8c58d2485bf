/*
 * Folds the scene's post-process volumes into one set of effect values. The volumes that apply are
 * sorted by priority and laid one after another over the default settings, so a later one pulls
 * the result towards its own values by its weight. The number of bloom passes is worked out last,
 * because it depends on the blended intensity.
 */
#include "frontend/PostSettings.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/PostProcessVolume.h"

namespace frontend {

namespace {

float mix(float a, float b, float t) { return a + (b - a) * t; }

engine::Color mix(engine::Color a, engine::Color b, float t) { return engine::lerp(a, b, t); }

// An override that is off leaves the layers below as they are. An active one blends from what is
// there: intensity 0 with 0.8 laid at weight 0.5 gives 0.4, and 1.0 laid over that at 0.5 gives
// 0.7.
void layBloom(engine::Bloom& out, const engine::Bloom& in, float w) {
    if (!in.active) return;
    out.active = true;
    out.intensity = mix(out.intensity, in.intensity, w);
    out.threshold = mix(out.threshold, in.threshold, w);
    out.tint = mix(out.tint, in.tint, w);
}

void layVignette(engine::Vignette& out, const engine::Vignette& in, float w) {
    if (!in.active) return;
    out.active = true;
    out.intensity = mix(out.intensity, in.intensity, w);
    out.center = {mix(out.center.x, in.center.x, w), mix(out.center.y, in.center.y, w)};
    out.color = mix(out.color, in.color, w);
    out.smoothness = mix(out.smoothness, in.smoothness, w);
}

void layAdjustments(engine::ColorAdjustments& out, const engine::ColorAdjustments& in, float w) {
    if (!in.active) return;
    out.active = true;
    out.postExposure = mix(out.postExposure, in.postExposure, w);
    out.contrast = mix(out.contrast, in.contrast, w);
    out.saturation = mix(out.saturation, in.saturation, w);
    out.colorFilter = mix(out.colorFilter, in.colorFilter, w);
}

}  // namespace

PostSettings PostSettings::gather(const std::vector<const engine::PostProcessVolume*>& volumes, int qualityLevel) {
    std::vector<const engine::PostProcessVolume*> applying;
    for (const engine::PostProcessVolume* volume : volumes) {
        // Null entries in the list are skipped.
        if (volume && volume->isGlobal && volume->activeAndEnabled()) applying.push_back(volume);
    }
    // Volumes of equal priority keep their order in the list, so the later one lies on top.
    std::stable_sort(applying.begin(), applying.end(), [](const auto* a, const auto* b) { return a->priority < b->priority; });
    PostSettings settings;
    for (const engine::PostProcessVolume* volume : applying) {
        // A weight outside 0 to 1 would make the blend overshoot both values.
        const float w = std::clamp(volume->weight, 0.0f, 1.0f);
        if (const auto* bloom = volume->findOverride<engine::Bloom>()) layBloom(settings.bloom, *bloom, w);
        if (const auto* vignette = volume->findOverride<engine::Vignette>()) layVignette(settings.vignette, *vignette, w);
        if (const auto* adjust = volume->findOverride<engine::ColorAdjustments>()) {
            layAdjustments(settings.adjustments, *adjust, w);
        }
    }
    const bool bloomShows = settings.bloom.active && settings.bloom.intensity > 0.0f;
    // Levels above 2 count as 2 and negative ones as 0; bloom blended down to zero intensity costs
    // no passes.
    settings.bloomPasses = bloomShows ? std::clamp(qualityLevel, 0, 2) : 0;
    return settings;
}

PostSettings PostSettings::gatherFromWorld(int qualityLevel) {
    std::vector<const engine::PostProcessVolume*> volumes;
    for (const engine::PostProcessVolume* volume : engine::findComponents<engine::PostProcessVolume>()) {
        volumes.push_back(volume);
    }
    return gather(volumes, qualityLevel);
}

}  // namespace frontend
