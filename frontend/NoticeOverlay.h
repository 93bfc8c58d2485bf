#pragma once

#include "frontend/SpriteBatch.h"
#include "frontend/TextRasterizer.h"
#include "frontend/TextureCache.h"

namespace frontend {

// The engine's notices to the player (see engine::PlayerNotices), on a dark panel at the bottom of the window
// over everything else, while they are shown.
class NoticeOverlay {
public:
    static constexpr float kTextPixels = 22.0f;

    // The panel's text: the notices shown now, one a line; empty when there are none.
    static std::string text();
    // Centred near the bottom edge, in the batch's screen view.
    static void draw(SpriteBatch& batch, TextureCache& textures, TextRasterizer& rasterizer, int windowWidth);
};

}  // namespace frontend
