/*
 * Calls classOf once for each render component type, for the effect of registering it; the results
 * are dropped. A component type added to this set needs its own call here.
 */
#include "engine/render/RenderClasses.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

void registerRenderClasses() {
    classOf<Camera>();
    classOf<MeshRenderer>();
    classOf<SkinnedMeshRenderer>();
    classOf<LineRenderer>();
    classOf<TrailRenderer>();
    classOf<ParticleSystem>();
    classOf<Light>();
    classOf<PostProcessVolume>();
}

}  // namespace engine
