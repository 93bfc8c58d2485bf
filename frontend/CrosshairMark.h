#pragma once

#include "frontend/SpriteBatch.h"

namespace frontend {

// The aiming mark the desktop window draws at its centre, where the game's shots go: four short
// white arms with a dark edge around a gap, sized by the window's height.
class CrosshairMark {
public:
    struct Shape {
        float arm;        // length of each arm, pixels
        float gap;        // from the centre to where the arms begin
        float thickness;  // of the white part
    };
    static Shape shapeFor(int windowHeight);
    // In the batch's screen view (bottom-left origin), at the pixel the shots go through.
    static void draw(SpriteBatch& batch, int windowWidth, int windowHeight);
};

}  // namespace frontend
