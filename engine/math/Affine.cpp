/*
 * Builds the inverse of a pose directly from its parts: the unit axes are turned back first and
 * then divided by the scale, the reverse of the order in fromPose.
 */
#include "engine/math/Affine.h"

namespace engine {

namespace {

Vec3 dividedOrZero(Vec3 v, Vec3 by) {
    const auto part = [](float value, float divisor) { return divisor == 0.0f ? 0.0f : value / divisor; };
    return {part(v.x, by.x), part(v.y, by.y), part(v.z, by.z)};
}

}  // namespace

Affine Affine::inverseOfPose(Vec3 position, Quat rotation, Vec3 scale) {
    const Quat back = inverse(rotation);
    Affine result{dividedOrZero(back * Vec3::right(), scale), dividedOrZero(back * Vec3::up(), scale),
                  dividedOrZero(back * Vec3::forward(), scale), Vec3::zero()};
    // The axes must be set first, since vector() uses them. The origin is chosen so that position
    // maps to zero: with no rotation, scale 2 and position (4, 0, 0), it is (-2, 0, 0).
    result.origin = -result.vector(position);
    return result;
}

}  // namespace engine
