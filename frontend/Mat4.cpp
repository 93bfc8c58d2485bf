/*
 * Builds and combines the matrices that take points from object to world, view and clip space.
 * Vectors are columns, so in a product the right-hand matrix applies first, and translation sits
 * in column 3. The builders start from the identity and overwrite only the cells they need.
 */
#include "frontend/Mat4.h"

#include <cmath>

namespace frontend {

using engine::Quat;
using engine::Vec3;

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a.at(row, k) * b.at(k, column);
            r.at(row, column) = sum;
        }
    }
    return r;
}

// Each of the first three columns is where a scaled unit axis lands after rotation, so scale
// applies before rotation and position last.
Mat4 Mat4::pose(Vec3 position, Quat rotation, Vec3 scale) {
    const Vec3 axes[] = {rotation * Vec3{scale.x, 0, 0}, rotation * Vec3{0, scale.y, 0}, rotation * Vec3{0, 0, scale.z}};
    Mat4 r;
    for (int column = 0; column < 3; ++column) {
        r.at(0, column) = axes[column].x;
        r.at(1, column) = axes[column].y;
        r.at(2, column) = axes[column].z;
    }
    r.at(0, 3) = position.x;
    r.at(1, 3) = position.y;
    r.at(2, 3) = position.z;
    return r;
}

// The inverse of an unscaled pose: axes go in rows, which undoes the rotation, and the last column
// moves the eye to the origin. With the eye at (0, 0, -5) and no rotation, the world's origin gets
// z = 5.
Mat4 Mat4::view(Vec3 eye, Quat rotation) {
    const Vec3 axes[] = {rotation * Vec3::right(), rotation * Vec3::up(), rotation * Vec3::forward()};
    Mat4 r;
    for (int row = 0; row < 3; ++row) {
        r.at(row, 0) = axes[row].x;
        r.at(row, 1) = axes[row].y;
        r.at(row, 2) = axes[row].z;
        r.at(row, 3) = -(axes[row].x * eye.x + axes[row].y * eye.y + axes[row].z * eye.z);
    }
    return r;
}

Mat4 Mat4::perspective(float verticalFovDegrees, float aspect, float nearClip, float farClip) {
    // Dividing by 360 halves the angle as well as converting it to radians; 90 degrees gives f =
    // 1.
    const float f = 1.0f / std::tan(verticalFovDegrees * 3.14159265f / 360.0f);
    Mat4 r;
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    r.at(2, 2) = (farClip + nearClip) / (farClip - nearClip);
    r.at(2, 3) = -2.0f * farClip * nearClip / (farClip - nearClip);
    // Puts the view depth into w. With near 1 and far 3 the depth row is 2z - 3, so after the
    // division z = 1 gives -1 and z = 3 gives 1.
    r.at(3, 2) = 1.0f;
    r.at(3, 3) = 0.0f;
    return r;
}

// For a width of 800, x = 0, 400 and 800 become -1, 0 and 1.
Mat4 Mat4::screen(float width, float height) {
    Mat4 r;
    r.at(0, 0) = 2.0f / width;
    r.at(1, 1) = 2.0f / height;
    r.at(0, 3) = -1.0f;
    r.at(1, 3) = -1.0f;
    return r;
}

Vec3 Mat4::transformPoint(Vec3 p) const {
    const float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
    const float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
    const float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
    const float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    // A w of zero cannot be divided by, so the point is then returned undivided.
    return w != 0.0f ? Vec3{x / w, y / w, z / w} : Vec3{x, y, z};
}

Mat4 Mat4::of(const engine::Affine& affine) {
    Mat4 result;
    const engine::Vec3 columns[4] = {affine.x, affine.y, affine.z, affine.origin};
    for (int c = 0; c < 4; ++c) {
        result.at(0, c) = columns[c].x;
        result.at(1, c) = columns[c].y;
        result.at(2, c) = columns[c].z;
    }
    return result;
}

}  // namespace frontend
