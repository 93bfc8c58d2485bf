/*
 * Maps the volume's settings and its three optional effects to scene file keys. The effect fields
 * rely on the optional codec in RenderFieldCodecs.h, which turns null into an absent override.
 */
#include "engine/render/PostProcessVolume.h"

#include "engine/core/FieldCodec.h"
#include "engine/render/RenderFieldCodecs.h"

namespace engine {

void PostProcessVolume::describe(ClassBuilder& b) {
    b.field("isGlobal", &PostProcessVolume::isGlobal);
    b.field("weight", &PostProcessVolume::weight);
    b.field("priority", &PostProcessVolume::priority);
    b.field("bloom", &PostProcessVolume::bloom_);
    b.field("vignette", &PostProcessVolume::vignette_);
    b.field("colorAdjustments", &PostProcessVolume::colorAdjustments_);
}

}  // namespace engine
