/*
 * Exposes a line's fields on top of those of Renderer, edits single points and computes the box
 * around them. toWorld decides whether listed points need the object's transform, so bounds gives
 * world coordinates in either mode.
 */
#include "engine/render/LineRenderer.h"

#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/World.h"
#include "engine/render/RenderFieldCodecs.h"

namespace engine {

void LineRenderer::describe(ClassBuilder& b) {
    Renderer::describe(b);
    b.field("positions", &LineRenderer::positions);
    b.field("width", &LineRenderer::width);
    b.field("color", &LineRenderer::color);
    b.field("useWorldSpace", &LineRenderer::useWorldSpace);
}

bool LineRenderer::setPosition(int index, Vec3 position) {
    // Index 0 is refused too while the list is empty; this call replaces points and does not add
    // them.
    if (index < 0 || static_cast<size_t>(index) >= positions.size()) {
        log().warning("LineRenderer on \"" + object().name() + "\": no position " + std::to_string(index) + " of " +
                      std::to_string(positions.size()));
        return false;
    }
    positions[static_cast<size_t>(index)] = position;
    return true;
}

Vec3 LineRenderer::toWorld(Vec3 listed) const { return useWorldSpace ? listed : transform().transformPoint(listed); }

Bounds LineRenderer::bounds() const {
    if (positions.empty()) return {transform().position(), Vec3::zero()};
    // Starting at the first point, not at zero, keeps the world origin from stretching the box.
    Bounds box{toWorld(positions.front()), Vec3::zero()};
    for (const Vec3& p : positions) box.encapsulate(toWorld(p));
    box.expand(width);
    return box;
}

}  // namespace engine
