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
bool Renderer::isVisible() const { return renderSystem().sees(*this); }

Material& Renderer::material() {
    if (!ownMaterial_) ownMaterial_ = sharedMaterial;
    return *ownMaterial_;
}

void Renderer::setMaterial(const Material& material) { ownMaterial_ = material; }

Bounds Renderer::boxInWorld(const Transform& space, Vec3 localCenter, Vec3 localSize) {
    const Affine& toWorld = space.localToWorld();
    const Vec3 half = localSize * 0.5f;
    // The world images of the box's half axes; the box around them is the sum of their spans.
    const Vec3 axes[] = {toWorld.x * half.x, toWorld.y * half.y, toWorld.z * half.z};
    const Vec3 center = toWorld.point(localCenter);
    Vec3 extents;
    for (const Vec3& axis : axes) extents += Vec3{std::fabs(axis.x), std::fabs(axis.y), std::fabs(axis.z)};
    return {center, extents};
}

}  // namespace engine
