/*
 * Turns a window height into pixel sizes and gives the batch eight rectangles from one table of
 * corners and sizes: four dark ones first, then the four white arms over them.
 */
#include "frontend/CrosshairMark.h"

#include <algorithm>

namespace frontend {

namespace {

constexpr float kEdge = 1.0f;  // pixels of dark edge around the white
constexpr engine::Color kEdgeColour{0, 0, 0, 0.6f};
constexpr engine::Color kColour{1, 1, 1, 0.95f};

}  // namespace

CrosshairMark::Shape CrosshairMark::shapeFor(int windowHeight) {
    // The integer division keeps the arm a whole number of pixels: a height of 720 gives arm 10,
    // gap 5 and thickness 2, while heights below 504 all give arm 6, gap 3 and thickness 2.
    const float arm = std::max(6.0f, static_cast<float>(windowHeight / 72));
    return {arm, std::max(3.0f, arm / 2), std::max(2.0f, static_cast<float>(static_cast<int>(arm / 5)))};
}

void CrosshairMark::draw(SpriteBatch& batch, int windowWidth, int windowHeight) {
    const Shape s = shapeFor(windowHeight);
    // The same pixel the game's screen-centre ray goes through.
    const engine::Vec2 centre{static_cast<float>(windowWidth / 2), static_cast<float>(windowHeight / 2)};
    const float half = s.thickness / 2;
    const engine::Vec2 arms[4][2] = {
        {{centre.x + s.gap, centre.y - half}, {s.arm, s.thickness}},           // right
        {{centre.x - s.gap - s.arm, centre.y - half}, {s.arm, s.thickness}},   // left
        {{centre.x - half, centre.y + s.gap}, {s.thickness, s.arm}},           // up
        {{centre.x - half, centre.y - s.gap - s.arm}, {s.thickness, s.arm}},   // down
    };
    for (const auto& [min, size] : arms) {
        batch.rect({min.x - kEdge, min.y - kEdge}, {size.x + 2 * kEdge, size.y + 2 * kEdge}, kEdgeColour);
    }
    for (const auto& [min, size] : arms) batch.rect(min, size, kColour);
}

}  // namespace frontend
