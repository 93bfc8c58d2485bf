#pragma once

#include "frontend/SpriteBatch.h"
#include "frontend/TextRasterizer.h"
#include "frontend/TextureCache.h"

namespace frontend {

// The panel F1 shows over the game: every desktop control and what it does for the player.
class HelpOverlay {
public:
    static constexpr float kTextPixels = 20.0f;
    static constexpr float kSmallestTextPixels = 6.0f;
    static constexpr float kMargin = 16.0f;

    // The panel's text, one control a line.
    static std::string text();
    // The text size at which a panel of that size at kTextPixels fits into the window.
    static float fittedTextPixels(float panelWidth, float panelHeight, int windowWidth, int windowHeight);
    // At the window's top-left corner, in the batch's screen view, shrunk to fit the window.
    static void draw(SpriteBatch& batch, TextureCache& textures, TextRasterizer& rasterizer, int windowWidth,
                     int windowHeight);
};

}  // namespace frontend
