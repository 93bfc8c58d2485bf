#include "frontend/HelpOverlay.h"

#include "frontend/DesktopBindings.h"

namespace frontend {

std::string HelpOverlay::text() {
    std::string text = "<b>Keys</b>  (F1 hides this)\n";
    for (const HelpLine& line : DesktopBindings::help()) text += "<color=#ffd966>" + line.keys + "</color>   " + line.meaning + "\n";
    return text;
}

void HelpOverlay::draw(SpriteBatch& batch, TextureCache& textures, TextRasterizer& rasterizer, int windowHeight) {
    if (!rasterizer.isOpen()) return;
    const std::string content = text();
    const Texture* texture = textures.text("help|" + content, [&] {
        return rasterizer.render(RichTextRuns::parse(content, engine::Color::white(), kTextPixels), 0.0f);
    });
    if (!texture) return;
    constexpr float kMargin = 16.0f;
    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    const engine::Vec2 min{kMargin, static_cast<float>(windowHeight) - kMargin - h};
    batch.rect({min.x - 8, min.y - 8}, {w + 16, h + 16}, {0, 0, 0, 0.85f});
    batch.rect(min, {w, h}, engine::Color::white(), texture->id());
}

}  // namespace frontend
