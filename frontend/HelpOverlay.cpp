/*
 * Draws the key help as one text texture on a dark backing. The text is first rendered at full
 * size to measure it, and rendered again smaller if the window cannot hold it. Both textures go
 * through the shared cache.
 */
#include "frontend/HelpOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frontend/DesktopBindings.h"

namespace frontend {

namespace {

constexpr float kPadding = 8.0f;  // of the dark backing around the text

const Texture* textAt(TextureCache& textures, TextRasterizer& rasterizer, const std::string& content, float pixels) {
    // The size is in the key because the same content is used at two sizes. It is a whole number,
    // as fittedTextPixels() rounds down, so the cast loses nothing.
    return textures.text("help|" + std::to_string(static_cast<int>(pixels)) + "|" + content, [&] {
        return rasterizer.render(RichTextRuns::parse(content, engine::Color::white(), pixels), 0.0f);
    });
}

}  // namespace

std::string HelpOverlay::text() {
    std::string text = "<b>Keys</b>  (F1 hides this)\n";
    for (const HelpLine& line : DesktopBindings::help()) text += "<color=#ffd966>" + line.keys + "</color>   " + line.meaning + "\n";
    return text;
}

// Takes the tighter direction and never enlarges. A 1600 x 400 panel in an 848 x 648 window has
// 800 x 600 left after the 48 of room, so the scales are 0.5 and 1.5 and the text becomes 10
// pixels. Tiny windows stop at kSmallestTextPixels, where the panel may still overflow.
float HelpOverlay::fittedTextPixels(float panelWidth, float panelHeight, int windowWidth, int windowHeight) {
    const float room = 2 * (kMargin + kPadding);
    const float across = (static_cast<float>(windowWidth) - room) / std::max(panelWidth, 1.0f);
    const float down = (static_cast<float>(windowHeight) - room) / std::max(panelHeight, 1.0f);
    const float scale = std::min({1.0f, across, down});
    return std::max(kSmallestTextPixels, std::floor(kTextPixels * scale));
}

void HelpOverlay::draw(SpriteBatch& batch, TextureCache& textures, TextRasterizer& rasterizer, int windowWidth,
                       int windowHeight) {
    if (!rasterizer.isOpen()) return;
    const std::string content = text();
    const Texture* texture = textAt(textures, rasterizer, content, kTextPixels);
    if (!texture) return;
    const float pixels = fittedTextPixels(static_cast<float>(texture->width()), static_cast<float>(texture->height()),
                                          windowWidth, windowHeight);
    if (pixels < kTextPixels) texture = textAt(textures, rasterizer, content, pixels);
    if (!texture) return;
    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    // The y axis points up, so the lower-left corner lies a margin and the text's height below the
    // top.
    const engine::Vec2 min{kMargin, static_cast<float>(windowHeight) - kMargin - h};
    batch.rect({min.x - kPadding, min.y - kPadding}, {w + 2 * kPadding, h + 2 * kPadding}, {0, 0, 0, 0.85f});
    batch.rect(min, {w, h}, engine::Color::white(), texture->id());
}

}  // namespace frontend
