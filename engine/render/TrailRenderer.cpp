/*
 * Records where the object has been and derives the trail's world box from those points. Each late
 * step ages and drops old points before laying a new one, so a fresh point keeps age 0 until the
 * next step.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

void TrailRenderer::describe(ClassBuilder& b) {
    Renderer::describe(b);
    b.field("time", &TrailRenderer::time);
    b.field("width", &TrailRenderer::width);
    b.field("minVertexDistance", &TrailRenderer::minVertexDistance);
    b.field("emitting", &TrailRenderer::emitting);
}

void TrailRenderer::onLateStep() {
    ageAndDrop(engine::time().frameTime());
    if (emitting) layPoint();
}

void TrailRenderer::ageAndDrop(float elapsed) {
    for (Point& p : points_) p.age += elapsed;
    // A lifetime that is not a number keeps nothing.
    std::erase_if(points_, [this](const Point& p) { return !(p.age <= time); });
}

void TrailRenderer::layPoint() {
    const Vec3 here = transform().position();
    // Measured from the newest point, not from last step's position, so slow movement adds up: at
    // 0.1, steps of 0.06 lay a point every second step.
    if (!points_.empty() && distance(points_.back().position, here) < minVertexDistance) return;
    points_.push_back({here, 0.0f});
}

Bounds TrailRenderer::bounds() const {
    if (points_.empty()) return {transform().position(), Vec3::zero()};
    // Starts at a real point; an empty box at the origin would stretch the result to there.
    Bounds box{points_.front().position, Vec3::zero()};
    for (const Point& p : points_) box.encapsulate(p.position);
    box.expand(width);
    return box;
}

}  // namespace engine
