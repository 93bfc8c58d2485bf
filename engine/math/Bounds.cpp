/*
 * Does box arithmetic by turning the stored center and half-size into two corners, working on
 * those, and turning back through fromMinMax where the box changes. Tests compare corners axis by
 * axis, so nothing here handles rotation.
 */
#include "engine/math/Bounds.h"

#include <cmath>

namespace engine {

// Corners (0, 0, 0) and (4, 2, 2) give center (2, 1, 1) and extents (2, 1, 1). The corners are not
// sorted: a minCorner above maxCorner gives negative extents, and such a box contains no point.
Bounds Bounds::fromMinMax(Vec3 minCorner, Vec3 maxCorner) {
    return {(minCorner + maxCorner) * 0.5f, (maxCorner - minCorner) * 0.5f};
}

bool Bounds::contains(Vec3 point) const {
    const Vec3 lo = min();
    const Vec3 hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

// Boxes meet only when their intervals overlap on all three axes; a gap on one axis is enough to
// part them.
bool Bounds::intersects(const Bounds& other) const {
    const Vec3 lo = min();
    const Vec3 hi = max();
    const Vec3 otherLo = other.min();
    const Vec3 otherHi = other.max();
    return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
           lo.z <= otherHi.z && hi.z >= otherLo.z;
}

// The engine:: prefix is needed because a plain min or max here finds the member functions, which
// take no arguments.
void Bounds::encapsulate(Vec3 point) { *this = fromMinMax(engine::min(min(), point), engine::max(max(), point)); }

void Bounds::encapsulate(const Bounds& other) {
    *this = fromMinMax(engine::min(min(), other.min()), engine::max(max(), other.max()));
}

// Extents are half the size, so they take half the amount: expand(2) moves each face out by 1.
void Bounds::expand(float amount) { extents += Vec3::one() * (amount * 0.5f); }

bool Bounds::isFinite() const {
    return std::isfinite(center.x) && std::isfinite(center.y) && std::isfinite(center.z) &&
           std::isfinite(extents.x) && std::isfinite(extents.y) && std::isfinite(extents.z);
}

}  // namespace engine
