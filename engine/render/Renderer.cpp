#include "engine/render/Renderer.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderFieldCodecs.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Renderer::describe(ClassBuilder& b) {
    b.field("sharedMaterial", &Renderer::sharedMaterial);
    b.field("material", &Renderer::ownMaterial_);
}

// A copy starts unseen: it has not been through a visibility pass yet.
void Renderer::onCreated() { runtime().service<RenderSystem>().track(*this); }

Material& Renderer::material() {
    if (!ownMaterial_) ownMaterial_ = sharedMaterial;
    return *ownMaterial_;
}

void Renderer::setMaterial(const Material& material) { ownMaterial_ = material; }

Bounds Renderer::boxInWorld(const Transform& space, Vec3 localCenter, Vec3 localSize) {
    const Vec3 half = localSize * 0.5f;
    const Vec3 center = space.transformPoint(localCenter);
    // The world images of the box's half axes; the box around them is the sum of their spans.
    const Vec3 axes[] = {space.transformPoint(localCenter + Vec3{half.x, 0, 0}) - center,
                         space.transformPoint(localCenter + Vec3{0, half.y, 0}) - center,
                         space.transformPoint(localCenter + Vec3{0, 0, half.z}) - center};
    Vec3 extents;
    for (const Vec3& axis : axes) extents += Vec3{std::fabs(axis.x), std::fabs(axis.y), std::fabs(axis.z)};
    return {center, extents};
}

}  // namespace engine
