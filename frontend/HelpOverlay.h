#pragma once

#include "frontend/SpriteBatch.h"
#include "frontend/TextRasterizer.h"
#include "frontend/TextureCache.h"

namespace frontend {

// The panel F1 shows over the game: every desktop binding and what it stands for.
class HelpOverlay {
public:
    static constexpr float kTextPixels = 20.0f;

    // The panel's text, one binding a line.
    static std::string text();
    // At the window's top-left corner, in the batch's screen view.
    static void draw(SpriteBatch& batch, TextureCache& textures, TextRasterizer& rasterizer, int windowHeight);
};

}  // namespace frontend
