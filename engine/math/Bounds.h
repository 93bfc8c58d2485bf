#pragma once

#include "engine/math/Vec3.h"

namespace engine {

// An axis-aligned box in world space. Faces count as inside: boxes that touch intersect.
struct Bounds {
    Vec3 center;
    Vec3 extents;  // half the size on each axis

    static Bounds fromMinMax(Vec3 minCorner, Vec3 maxCorner);

    Vec3 size() const { return extents * 2.0f; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }

    bool contains(Vec3 point) const;
    bool intersects(const Bounds& other) const;
    // Grows the box just enough to hold the point (or the other box).
    void encapsulate(Vec3 point);
    void encapsulate(const Bounds& other);
    // Grows the size by amount on every axis.
    void expand(float amount);
    // No NaN or infinity anywhere.
    bool isFinite() const;
};

constexpr bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }

}  // namespace engine
