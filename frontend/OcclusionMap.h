#pragma once

#include <array>
#include <vector>

#include "engine/math/Vec3.h"
#include "frontend/Mat4.h"

namespace frontend {

// A coarse depth picture of the opaque boxes and planes in view, for skipping what lies wholly
// behind them (the rooms beyond a wall): on a software renderer every hidden surface still costs
// its triangles and the depth test of every pixel it covers.
//
// It never hides what could show: a cell takes a face only where the face covers the whole cell,
// at the face's farthest depth within it, and faces that the near or far plane cuts are left out.
// A shape is hidden when every cell its box's outline touches holds something nearer than the box's
// nearest corner.
class OcclusionMap {
public:
    static constexpr int kColumns = 160;
    static constexpr int kRows = 90;

    void begin(const Mat4& viewProjection, engine::Vec3 eye);
    // The built-in shapes under their models: the box from -0.5 to 0.5, the plane at y = 0 within it.
    void addBox(const Mat4& model);
    void addPlane(const Mat4& model);

    // Whether a shape drawn under the model (within the box from -0.5 to 0.5) lies wholly behind.
    bool hides(const Mat4& model) const;

private:
    struct Corner {
        float x, y;     // normalised device coordinates
        float inverseW;  // 1 / w: larger is nearer, and linear across a flat face on screen
        bool usable;     // between the near and the far plane
    };

    Corner project(engine::Vec3 world) const;
    void addFace(const std::array<engine::Vec3, 4>& corners);
    void fill(const std::array<Corner, 4>& quad);

    Mat4 viewProjection_;
    engine::Vec3 eye_;
    std::vector<float> nearest_ = std::vector<float>(kColumns * kRows, 0.0f);  // 1 / w of the nearest face
};

}  // namespace frontend
