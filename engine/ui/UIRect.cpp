/*
 * Places a UI element's rectangle and tests points and rays against it. On screen canvases the
 * pivot is found by climbing the parents, without transforms. On world canvases a point passes
 * through the object's transform and is then moved by one fixed shift, so worldPoint and
 * planePoint undo each other. A ray is cut with the rect's plane, brought back to local units and
 * tested there.
 */
#include "engine/ui/UIRect.h"

#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

void UIRect::describe(ClassBuilder& b) {
    b.field("size", &UIRect::size);
    b.field("pivot", &UIRect::pivot);
    b.field("anchoredPosition", &UIRect::anchoredPosition);
    b.field("anchor", &UIRect::anchor);
}

Vec2 UIRect::screenPivotPosition() const {
    const Vec2 onScreen{anchor.x * static_cast<float>(Screen::width()) + anchoredPosition.x,
                        anchor.y * static_cast<float>(Screen::height()) + anchoredPosition.y};
    if (object().getComponent<Canvas>()) return onScreen;
    // The nearest rect above answers through its own call, so offsets add up level by level until
    // a rect directly under the canvas supplies the anchor. Objects without a rect are stepped
    // over.
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        const SceneObject& above = t->object();
        if (above.getComponent<Canvas>()) break;
        if (const UIRect* parentRect = above.getComponent<UIRect>()) {
            return parentRect->screenPivotPosition() + anchoredPosition;
        }
    }
    return onScreen;
}

bool UIRect::contains(Vec2 min, Vec2 point) const {
    if (!(size.x > 0.0f && size.y > 0.0f)) return false;
    const Vec2 max = min + size;
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
}

// The transform would swing the anchored offset round the object's origin; this is the translation
// that cancels it. With the object at its parent's origin, scale 1, anchoredPosition (10, 0) and a
// quarter turn about Z, the transform gives (0, 10) but the pivot belongs at (10, 0), so the shift
// is (10, -10).
Vec3 UIRect::pivotShift() const {
    const Transform& t = transform();
    const Vec3 scale = t.localScale();
    const Vec3 unturned = t.localPosition() + Vec3{anchoredPosition.x * scale.x, anchoredPosition.y * scale.y, 0.0f};
    const Vec3 pivotInWorld = t.parent() ? t.parent()->transformPoint(unturned) : unturned;
    return pivotInWorld - t.transformPoint({anchoredPosition.x, anchoredPosition.y, 0.0f});
}

Vec3 UIRect::worldPoint(Vec2 local) const { return transform().transformPoint({local.x, local.y, 0.0f}) + pivotShift(); }

Vec2 UIRect::planePoint(Vec3 world) const {
    const Vec3 local = transform().inverseTransformPoint(world - pivotShift());
    return {local.x, local.y};
}

std::optional<float> UIRect::rayHitDistance(const Ray& ray) const {
    const Transform& t = transform();
    const Vec3 normal = t.forward();
    const float facing = dot(ray.direction, normal);
    // A ray almost parallel to the plane would divide by nearly zero. The negated comparison also
    // turns away NaN.
    if (!(std::fabs(facing) > 1e-6f)) return std::nullopt;
    const float distance = dot(worldPoint(anchoredPosition) - ray.origin, normal) / facing;
    if (!(distance >= 0.0f) || !std::isfinite(distance)) return std::nullopt;
    if (!containsLocalPoint(planePoint(ray.pointAt(distance)))) return std::nullopt;
    return distance;
}

}  // namespace engine
