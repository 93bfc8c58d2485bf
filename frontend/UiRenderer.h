#pragma once

#include "frontend/Mat4.h"
#include "frontend/SpriteBatch.h"
#include "frontend/TextRasterizer.h"
#include "frontend/TextureCache.h"

namespace engine {
class Canvas;
class RichTextLabel;
class SceneObject;
class Text3D;
class UIImage;
class UIRect;
}  // namespace engine

namespace frontend {

// Draws the UI toolkit's canvases: images (sprite, tint, fill) and rich-text labels, in the
// order of the tree (later siblings on top). Labels start at the top-left corner of their rect
// and wrap at its width.
class UiRenderer {
public:
    // The pixel height text is drawn at in the world, whatever its size in metres.
    static constexpr float kWorldTextPixels = 48.0f;

    UiRenderer(SpriteBatch& batch, TextureCache& textures, TextRasterizer& text)
        : batch_(batch), textures_(textures), text_(text) {}

    // Screen-space canvases over the whole window, the lowest sorting order first.
    void drawScreenCanvases(int width, int height);
    // World-space canvases and 3D text, into the view already set on the batch.
    void drawWorldUi();

private:
    struct Space {
        bool screen = true;
        float textScale = 1.0f;  // rect units per text pixel
    };

    void drawTree(const engine::SceneObject& object, const Space& space, bool isRoot);
    void drawImage(const engine::UIImage& image, const engine::UIRect& rect, const Space& space);
    void drawLabel(const engine::RichTextLabel& label, const engine::UIRect& rect, const Space& space);
    void drawText3D(const engine::Text3D& text);
    // Corners (top-left first) of a rectangle given by its min and size in rect coordinates.
    void emitQuad(const engine::UIRect& rect, const Space& space, engine::Vec2 min, engine::Vec2 size,
                  engine::Color color, GLuint texture, UvRect uv);
    const Texture* textTexture(const std::string& richText, engine::Color color, float pixels, float wrapPixels);

    SpriteBatch& batch_;
    TextureCache& textures_;
    TextRasterizer& text_;
};

}  // namespace frontend
