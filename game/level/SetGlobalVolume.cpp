#include "game/level/SetGlobalVolume.h"

#include "engine/core/FieldCodec.h"

void SetGlobalVolume::describe(engine::ClassBuilder& b) { b.field("globalVolume", &SetGlobalVolume::globalVolume); }

void SetGlobalVolume::onStarted() { volume(); }

engine::PostProcessVolume* SetGlobalVolume::volume() {
    if (!globalVolume) {
        if (auto* own = getComponent<engine::PostProcessVolume>()) globalVolume = *own;
    }
    return globalVolume.get();
}

engine::ColorAdjustments* SetGlobalVolume::myColorAdjustments() {
    engine::PostProcessVolume* v = volume();
    return v ? v->colorAdjustments() : nullptr;
}

engine::Bloom* SetGlobalVolume::mybloom() {
    engine::PostProcessVolume* v = volume();
    return v ? v->bloom() : nullptr;
}

engine::Vignette* SetGlobalVolume::myVignette() {
    engine::PostProcessVolume* v = volume();
    return v ? v->vignette() : nullptr;
}
