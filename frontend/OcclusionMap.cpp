#include "frontend/OcclusionMap.h"

#include <algorithm>
#include <cmath>

namespace frontend {

using engine::Vec3;

namespace {

constexpr float kCellWidth = 2.0f / OcclusionMap::kColumns;
constexpr float kCellHeight = 2.0f / OcclusionMap::kRows;
// A box counts as behind a face only when farther by this share of its distance: rounding in
// the projection must never hide a box lying on the face or against it.
constexpr float kDepthMargin = 1e-4f;
constexpr float kSmallestArea = 1e-9f;

// The index of the first cell of a row or column starting at or after the coordinate (device
// coordinates, -1 to 1), and of the cell the coordinate falls in.
int cellAtOrAbove(float coordinate, float cell, int count) {
    return static_cast<int>(std::clamp(std::ceil((coordinate + 1.0f) / cell), 0.0f, static_cast<float>(count)));
}
int cellAtOrBelow(float coordinate, float cell, int count) {
    return static_cast<int>(std::clamp(std::floor((coordinate + 1.0f) / cell), 0.0f, static_cast<float>(count)));
}

// Corner i of the box from -0.5 to 0.5: bit 0 chooses x, bit 1 y, bit 2 z.
Vec3 unitBoxCorner(int i) { return {(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f}; }

}  // namespace

void OcclusionMap::begin(const Mat4& viewProjection, Vec3 eye) {
    viewProjection_ = viewProjection;
    eye_ = eye;
    std::fill(nearest_.begin(), nearest_.end(), 0.0f);
}

OcclusionMap::Corner OcclusionMap::project(Vec3 p) const {
    const Mat4& m = viewProjection_;
    const float x = m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 2) * p.z + m.at(0, 3);
    const float y = m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 2) * p.z + m.at(1, 3);
    const float z = m.at(2, 0) * p.x + m.at(2, 1) * p.y + m.at(2, 2) * p.z + m.at(2, 3);
    const float w = m.at(3, 0) * p.x + m.at(3, 1) * p.y + m.at(3, 2) * p.z + m.at(3, 3);
    const bool usable = w > 0.0f && z >= -w && z <= w && std::isfinite(x) && std::isfinite(y);  // false for NaN too
    if (!usable) return {0, 0, 0, false};
    return {x / w, y / w, 1.0f / w, true};
}

void OcclusionMap::addBox(const Mat4& model) {
    Vec3 corners[8];
    for (int i = 0; i < 8; ++i) corners[i] = model.transformPoint(unitBoxCorner(i));
    const Vec3 center = model.transformPoint({0, 0, 0});
    // Each face as corners around it: the two other axes' bits walked in a cycle.
    for (int axis = 0; axis < 3; ++axis) {
        const int u = 1 << ((axis + 1) % 3);
        const int v = 1 << ((axis + 2) % 3);
        for (const int side : {0, 1 << axis}) {
            const std::array<Vec3, 4> face = {corners[side], corners[side | u], corners[side | u | v], corners[side | v]};
            // Only the faces turned to the eye: those behind lie farther at every cell anyway.
            const Vec3 middle = (face[0] + face[2]) * 0.5f;
            Vec3 normal = engine::cross(face[1] - face[0], face[3] - face[0]);
            if (engine::dot(normal, middle - center) < 0.0f) normal = normal * -1.0f;
            if (engine::dot(normal, eye_ - middle) > 0.0f) addFace(face);
        }
    }
}

void OcclusionMap::addPlane(const Mat4& model) {
    addFace({model.transformPoint({-0.5f, 0, -0.5f}), model.transformPoint({0.5f, 0, -0.5f}),
             model.transformPoint({0.5f, 0, 0.5f}), model.transformPoint({-0.5f, 0, 0.5f})});
}

void OcclusionMap::addFace(const std::array<Vec3, 4>& corners) {
    std::array<Corner, 4> quad;
    for (size_t i = 0; i < 4; ++i) {
        quad[i] = project(corners[i]);
        if (!quad[i].usable) return;  // cut by the near or far plane: parts of it are not drawn
    }
    fill(quad);
}

// Marks the cells that the flat convex quad covers whole with its depth farthest within each.
void OcclusionMap::fill(const std::array<Corner, 4>& q) {
    float area = 0.0f;
    for (size_t i = 0; i < 4; ++i) area += q[i].x * q[(i + 1) % 4].y - q[(i + 1) % 4].x * q[i].y;
    if (!(std::fabs(area) > kSmallestArea)) return;
    const float turn = area > 0.0f ? 1.0f : -1.0f;

    // 1 / w across the face, from its largest triangle of corners.
    const bool firstHalf = std::fabs((q[1].x - q[0].x) * (q[2].y - q[0].y) - (q[2].x - q[0].x) * (q[1].y - q[0].y)) >=
                           std::fabs((q[2].x - q[0].x) * (q[3].y - q[0].y) - (q[3].x - q[0].x) * (q[2].y - q[0].y));
    const Corner& a = q[0];
    const Corner& b = firstHalf ? q[1] : q[2];
    const Corner& c = firstHalf ? q[2] : q[3];
    const float det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    const float slopeX = ((b.inverseW - a.inverseW) * (c.y - a.y) - (c.inverseW - a.inverseW) * (b.y - a.y)) / det;
    const float slopeY = ((b.x - a.x) * (c.inverseW - a.inverseW) - (c.x - a.x) * (b.inverseW - a.inverseW)) / det;

    float top = q[0].y, bottom = q[0].y;
    for (const Corner& corner : q) {
        top = std::max(top, corner.y);
        bottom = std::min(bottom, corner.y);
    }
    const int firstRow = cellAtOrAbove(bottom, kCellHeight, kRows);
    const int endRow = cellAtOrBelow(top, kCellHeight, kRows);
    for (int row = firstRow; row < endRow; ++row) {
        const float y0 = -1.0f + static_cast<float>(row) * kCellHeight;
        const float y1 = y0 + kCellHeight;
        // Each edge keeps the cells whose worst corner lies on its inner side.
        int first = 0, end = kColumns;
        for (size_t i = 0; i < 4 && first < end; ++i) {
            const Corner& from = q[i];
            const Corner& to = q[(i + 1) % 4];
            const float gx = -turn * (to.y - from.y);
            const float gy = turn * (to.x - from.x);
            const float rise = gy * ((gy > 0.0f ? y0 : y1) - from.y);
            if (gx > 0.0f) {
                first = std::max(first, cellAtOrAbove(from.x - rise / gx, kCellWidth, kColumns));
            } else if (gx < 0.0f) {
                end = std::min(end, cellAtOrBelow(from.x - rise / gx, kCellWidth, kColumns));
            } else if (rise < 0.0f) {
                end = first;
            }
        }
        const float farY = slopeY > 0.0f ? y0 : y1;
        float* cells = &nearest_[static_cast<size_t>(row * kColumns)];
        for (int column = first; column < end; ++column) {
            const float x0 = -1.0f + static_cast<float>(column) * kCellWidth;
            const float farX = slopeX > 0.0f ? x0 : x0 + kCellWidth;
            const float depth = a.inverseW + slopeX * (farX - a.x) + slopeY * (farY - a.y);
            cells[column] = std::max(cells[column], depth);
        }
    }
}

bool OcclusionMap::hides(const Mat4& model) const {
    float left = 0, right = 0, bottom = 0, top = 0, nearest = 0;
    for (int i = 0; i < 8; ++i) {
        const Corner c = project(model.transformPoint(unitBoxCorner(i)));
        if (!c.usable) return false;
        if (i == 0) {
            left = right = c.x;
            bottom = top = c.y;
        }
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        bottom = std::min(bottom, c.y);
        top = std::max(top, c.y);
        nearest = std::max(nearest, c.inverseW);
    }
    if (right < -1.0f || left > 1.0f || top < -1.0f || bottom > 1.0f) return false;
    const float limit = nearest * (1.0f + kDepthMargin);
    const int firstColumn = std::min(cellAtOrBelow(left, kCellWidth, kColumns), kColumns - 1);
    const int lastColumn = std::min(cellAtOrBelow(right, kCellWidth, kColumns), kColumns - 1);
    const int firstRow = std::min(cellAtOrBelow(bottom, kCellHeight, kRows), kRows - 1);
    const int lastRow = std::min(cellAtOrBelow(top, kCellHeight, kRows), kRows - 1);
    for (int row = firstRow; row <= lastRow; ++row) {
        const float* cells = &nearest_[static_cast<size_t>(row * kColumns)];
        for (int column = firstColumn; column <= lastColumn; ++column) {
            if (cells[column] <= limit) return false;
        }
    }
    return true;
}

}  // namespace frontend
