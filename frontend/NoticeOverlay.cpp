/*
 * Shows the engine's current player notices as one centred block near the bottom of the window.
 * text() joins them for the emptiness test and the cache key, while draw() builds plain runs from
 * the same list for rendering.
 */
#include "frontend/NoticeOverlay.h"

#include "engine/core/World.h"
#include "frontend/RichTextRuns.h"

namespace frontend {

std::string NoticeOverlay::text() {
    std::string text;
    for (const std::string& notice : engine::playerNotices().shown()) text += (text.empty() ? "" : "\n") + notice;
    return text;
}

void NoticeOverlay::draw(SpriteBatch& batch, TextureCache& textures, TextRasterizer& rasterizer, int windowWidth) {
    const std::string content = text();
    if (content.empty() || !rasterizer.isOpen()) return;
    constexpr float kMargin = 24.0f;
    // Leaves two margins on each side: a window 800 wide wraps at 704. The window's width is in
    // the cache key because the wrapping depends on it.
    const float wrapWidth = static_cast<float>(windowWidth) - 4.0f * kMargin;
    const Texture* texture = textures.text("notice|" + std::to_string(windowWidth) + "|" + content, [&] {
        // Plain runs rather than rich text: a notice may quote a path, which is no markup.
        std::vector<StyledRun> runs;
        for (const std::string& notice : engine::playerNotices().shown()) {
            // The line break goes between notices, matching text().
            if (!runs.empty()) runs.push_back({"\n", engine::Color::white(), kTextPixels});
            runs.push_back({notice, engine::Color::white(), kTextPixels});
        }
        return rasterizer.render(runs, wrapWidth);
    });
    if (!texture) return;
    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    // With y pointing up, kMargin is the gap below the text; the backing reaches 8 into it.
    const engine::Vec2 min{(static_cast<float>(windowWidth) - w) * 0.5f, kMargin};
    batch.rect({min.x - 12, min.y - 8}, {w + 24, h + 16}, {0.35f, 0.05f, 0.05f, 0.9f});
    batch.rect(min, {w, h}, engine::Color::white(), texture->id());
}

}  // namespace frontend
