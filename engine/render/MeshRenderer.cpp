/*
 * Adds the mesh's shape and local box to the Renderer fields, and derives world bounds from that
 * box and the transform.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/FieldCodec.h"

namespace engine {

void MeshRenderer::describe(ClassBuilder& b) {
    Renderer::describe(b);
    b.field("mesh", &MeshRenderer::mesh);
    b.field("boundsCenter", &MeshRenderer::boundsCenter);
    b.field("boundsSize", &MeshRenderer::boundsSize);
}

Bounds MeshRenderer::bounds() const { return boxInWorld(transform(), boundsCenter, boundsSize); }

}  // namespace engine
