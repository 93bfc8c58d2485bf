/*
 * Places the mesh's local box in the world through the root bone's transform, or through the
 * object's own when the bone reference yields nothing.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/FieldCodec.h"

namespace engine {

void SkinnedMeshRenderer::describe(ClassBuilder& b) {
    Renderer::describe(b);
    b.field("boundsCenter", &SkinnedMeshRenderer::boundsCenter);
    b.field("boundsSize", &SkinnedMeshRenderer::boundsSize);
    b.field("rootBone", &SkinnedMeshRenderer::rootBone);
}

Bounds SkinnedMeshRenderer::bounds() const {
    const Transform* bone = rootBone.get();
    return boxInWorld(bone ? *bone : transform(), boundsCenter, boundsSize);
}

}  // namespace engine
