#pragma once

#include "engine/math/Affine.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace frontend {

// A 4x4 matrix in the column-major order OpenGL reads.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return {}; }
    // Position, rotation and scale.
    static Mat4 pose(engine::Vec3 position, engine::Quat rotation, engine::Vec3 scale);
    static Mat4 of(const engine::Affine& affine);
    // World to the view of a camera at this pose: x right, y up, z forward (left-handed).
    static Mat4 view(engine::Vec3 eye, engine::Quat rotation);
    // Left-handed perspective into OpenGL's clip space (depth -1 at near, 1 at far).
    static Mat4 perspective(float verticalFovDegrees, float aspect, float nearClip, float farClip);
    // Pixels from the bottom-left corner onto the whole viewport.
    static Mat4 screen(float width, float height);

    float& at(int row, int column) { return m[column * 4 + row]; }
    float at(int row, int column) const { return m[column * 4 + row]; }
    engine::Vec3 transformPoint(engine::Vec3 p) const;
};

Mat4 operator*(const Mat4& a, const Mat4& b);

}  // namespace frontend
