#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

// An affine map: p goes to x * p.x + y * p.y + z * p.z + origin, with x, y, z the images of the
// unit axes. Products of these stay exact under nested rotations and non-uniform scales (which
// skew), where a position, rotation and scale could not.
struct Affine {
    Vec3 x = Vec3::right();
    Vec3 y = Vec3::up();
    Vec3 z = Vec3::forward();
    Vec3 origin;

    // Scale, then rotation, then translation.
    static Affine fromPose(Vec3 position, Quat rotation, Vec3 scale) {
        return {rotation * Vec3{scale.x, 0, 0}, rotation * Vec3{0, scale.y, 0}, rotation * Vec3{0, 0, scale.z},
                position};
    }
    // Undoes fromPose; an axis scaled by zero comes back as zero.
    static Affine inverseOfPose(Vec3 position, Quat rotation, Vec3 scale);

    Vec3 point(Vec3 p) const { return x * p.x + y * p.y + z * p.z + origin; }
    Vec3 vector(Vec3 v) const { return x * v.x + y * v.y + z * v.z; }
};

// b first, then a.
inline Affine operator*(const Affine& a, const Affine& b) {
    return {a.vector(b.x), a.vector(b.y), a.vector(b.z), a.point(b.origin)};
}

}  // namespace engine
