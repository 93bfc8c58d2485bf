#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Ray.h"
#include "engine/math/Vec2.h"

namespace engine {

// The rectangle of a UI element.
//
// On a screen-space canvas, in pixels: the pivot sits at the pivot of the nearest parent rect
// plus anchoredPosition, or, when no rect lies between it and its canvas, at its anchor on the
// screen plus anchoredPosition (anchor (0, 0) is the bottom-left corner, (1, 1) the top-right,
// so a rect anchored to a corner keeps to it on any screen size). Transforms play no part.
//
// On a world-space canvas, in the object's local units: the rect lies in the object's local XY
// plane (its front faces -Z, but it is hit from either side) with its pivot at the local point
// (anchoredPosition, 0) of the object as it stands unturned; the object's own rotation turns the
// rect about its pivot (a marker turned to a heading stays where its anchored position puts it).
class UIRect : public Component {
public:
    static constexpr const char* kClassName = "UIRect";
    static void describe(ClassBuilder& b);

    Vec2 size{100.0f, 100.0f};
    Vec2 pivot{0.5f, 0.5f};  // 0 at the left or bottom edge, 1 at the right or top
    Vec2 anchoredPosition;
    Vec2 anchor;  // fractions of the screen; only for screen rects with no rect above them

    // Screen space.
    Vec2 screenPivotPosition() const;
    Vec2 screenMin() const { return screenPivotPosition() - pivotOffset(); }
    bool containsScreenPoint(Vec2 point) const { return contains(screenMin(), point); }

    // World space.
    Vec2 localMin() const { return anchoredPosition - pivotOffset(); }
    bool containsLocalPoint(Vec2 point) const { return contains(localMin(), point); }
    // A point of the local plane (in the units of localMin) in the world, and back.
    Vec3 worldPoint(Vec2 local) const;
    Vec2 planePoint(Vec3 world) const;
    // How far along the ray it meets the rect, or nothing when it passes by.
    std::optional<float> rayHitDistance(const Ray& ray) const;

private:
    Vec2 pivotOffset() const { return {pivot.x * size.x, pivot.y * size.y}; }
    // Where the pivot stands for the object's own rotation, less where its origin stands.
    Vec3 pivotShift() const;
    // Edges included; an empty, negative or not-finite size holds nothing.
    bool contains(Vec2 min, Vec2 point) const;
};

}  // namespace engine
