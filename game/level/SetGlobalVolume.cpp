/*
 * Gives access to single overrides of a post-processing volume. Each getter goes through one
 * private lookup that fills the volume link when it is empty, so the order in which components
 * start does not matter.
 */
#include "engine/core/Link.h"
#include "game/level/SetGlobalVolume.h"

#include "engine/core/FieldCodec.h"

void SetGlobalVolume::describe(engine::ClassBuilder& b) { b.field("globalVolume", &SetGlobalVolume::globalVolume); }

void SetGlobalVolume::onStarted() { volume(); }

// The scene's volume, or when the scene sets none, the volume on this object.
engine::PostProcessVolume& SetGlobalVolume::volume() {
    // The found volume is kept in the field, so later calls skip the component search.
    if (!globalVolume) globalVolume = getComponent<engine::PostProcessVolume>();
    return engine::need(*this, globalVolume, "globalVolume");
}

engine::ColorAdjustments* SetGlobalVolume::myColorAdjustments() { return volume().colorAdjustments(); }

engine::Bloom* SetGlobalVolume::mybloom() { return volume().bloom(); }

engine::Vignette* SetGlobalVolume::myVignette() { return volume().vignette(); }
