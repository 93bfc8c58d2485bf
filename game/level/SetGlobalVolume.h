#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/PostProcessVolume.h"

// Holds the main post-processing volume's overrides for start-up and the quality setting.
// The overrides are looked up on first use, so a caller that runs before this component has
// started (start-up's vignette centre) still reaches them.
class SetGlobalVolume : public engine::Component {
public:
    static constexpr const char* kClassName = "SetGlobalVolume";
    static void describe(engine::ClassBuilder& b);

    // When not set in the scene: the volume on this object.
    engine::Ref<engine::PostProcessVolume> globalVolume;

    void onStarted() override;

    // Each nullptr when the volume's profile lacks it.
    engine::ColorAdjustments* myColorAdjustments();
    engine::Bloom* mybloom();
    engine::Vignette* myVignette();

private:
    engine::PostProcessVolume& volume();
};
