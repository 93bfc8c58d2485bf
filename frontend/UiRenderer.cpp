/*
 * Walks the object trees of the canvases and turns images, labels and 3D text into quads on a
 * shared batch. Text is first rendered to a texture through the cache, keyed by all that shapes
 * the picture, then placed like an image. The screen pass begins and ends the batch itself,
 * whereas the world pass adds to a batch already begun. emitQuad() hides the difference between
 * the two spaces from images and labels.
 */
#include "frontend/UiRenderer.h"

#include <algorithm>

#include "engine/core/NumberText.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Text3D.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"

namespace frontend {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {

// Part of the text cache key, since the colour is drawn into the picture itself.
std::string colorKey(Color c) {
    return engine::numberText(c.r) + "," + engine::numberText(c.g) + "," + engine::numberText(c.b) + "," +
           engine::numberText(c.a);
}

}  // namespace

void UiRenderer::drawScreenCanvases(int width, int height) {
    std::vector<engine::Canvas*> canvases;
    for (engine::Canvas* canvas : engine::findComponents<engine::Canvas>()) {
        if (canvas->shown() && canvas->screenSpace()) canvases.push_back(canvas);
    }
    // A stable sort keeps canvases of equal sorting order in the order they were found, so they
    // don't swap places between frames.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const engine::Canvas* a, const engine::Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    batch_.begin(Mat4::screen(static_cast<float>(width), static_cast<float>(height)));
    for (const engine::Canvas* canvas : canvases) drawTree(canvas->object(), Space{true, 1.0f}, true);
    batch_.end();
}

void UiRenderer::drawWorldUi() {
    engine::forEachComponent<engine::Canvas>([this](const engine::Canvas& canvas) {
        if (canvas.shown() && !canvas.screenSpace()) drawTree(canvas.object(), Space{false, 0.0f}, true);
    });
    engine::forEachComponent<engine::Text3D>([this](const engine::Text3D& text) {
        if (text.activeAndEnabled()) drawText3D(text);
    });
}

void UiRenderer::drawTree(const engine::SceneObject& object, const Space& space, bool isRoot) {
    // An inactive object hides its whole subtree, as the walk stops here.
    if (!object.activeInHierarchy()) return;
    const engine::Canvas* nested = object.getComponent<engine::Canvas>();
    // Without this stop a nested canvas would be drawn twice: here, and again from the loop over
    // all canvases.
    if (!isRoot && nested) return;  // drawn as a canvas of its own
    if (const engine::UIRect* rect = object.getComponent<engine::UIRect>()) {
        if (const engine::UIImage* image = object.getComponent<engine::UIImage>(); image && image->activeAndEnabled()) {
            drawImage(*image, *rect, space);
        }
        for (const engine::RichTextLabel* label : object.getComponents<engine::RichTextLabel>()) {
            if (label->activeAndEnabled()) drawLabel(*label, *rect, space);
        }
    }
    // Children come after their parent's own image and labels, and so are drawn over them.
    for (const engine::Transform* child : object.transform().children()) drawTree(child->object(), space, false);
}

void UiRenderer::emitQuad(const engine::UIRect& rect, const Space& space, Vec2 min, Vec2 size, Color color,
                          GLuint texture, UvRect uv) {
    if (space.screen) {
        batch_.rect(min, size, color, texture, uv);
        return;
    }
    // y grows upward in rect coordinates, so the top corners are at min.y + size.y. Top-left comes
    // first, as quad() expects.
    const Vec3 corners[4] = {rect.worldPoint({min.x, min.y + size.y}), rect.worldPoint({min.x + size.x, min.y + size.y}),
                             rect.worldPoint({min.x + size.x, min.y}), rect.worldPoint({min.x, min.y})};
    batch_.quad(corners, color, texture, uv);
}

void UiRenderer::drawImage(const engine::UIImage& image, const engine::UIRect& rect, const Space& space) {
    const Vec2 min = space.screen ? rect.screenMin() : rect.localMin();
    Vec2 size = rect.size;
    UvRect uv;
    const float fill = image.fillAmount();
    if (image.fillMethod == engine::FillMethod::Vertical) {
        // Shrinks the quad and its texture range together, so the picture is cut off and not
        // squeezed. As v = 0 is the top row, a fill of 0.25 keeps v from 0.75 to 1: the bottom
        // quarter, at the bottom of the rect.
        size.y *= fill;
        uv.v0 = 1.0f - fill;
    } else {
        // Radial fills are shown as horizontal bars.
        size.x *= fill;
        uv.u1 = fill;
    }
    // With no sprite, or one that could not be read, texture 0 leaves a plain rectangle in the
    // image's colour.
    const Texture* texture = image.sprite ? textures_.image(*image.sprite) : nullptr;
    emitQuad(rect, space, min, size, image.color, texture ? texture->id() : 0, uv);
}

const Texture* UiRenderer::textTexture(const std::string& richText, Color color, float pixels, float wrapPixels) {
    if (!text_.isOpen() || richText.empty()) return nullptr;
    // Whatever changes the rendered picture must be in this key, or a stale texture would be
    // shown.
    const std::string key = richText + "|" + engine::numberText(pixels) + "|" + colorKey(color) + "|" +
                            engine::numberText(wrapPixels);
    // The text is parsed and rendered only when the key is not in the cache.
    return textures_.text(key, [&] { return text_.render(RichTextRuns::parse(richText, color, pixels), wrapPixels); });
}

void UiRenderer::drawLabel(const engine::RichTextLabel& label, const engine::UIRect& rect, const Space& space) {
    // Written as a negation so that NaN is turned away along with zero and negative sizes; a zero
    // would be divided by below.
    if (!(label.fontSize > 0.0f)) return;
    // World text is rendered at a fixed pixel height and scaled down. A font size of 0.24 gives
    // 0.005 units per pixel, so pixels is 48 and a rect 1.2 wide wraps at 240 pixels.
    const float unitsPerPixel = space.screen ? 1.0f : label.fontSize / kWorldTextPixels;
    const float pixels = label.fontSize / unitsPerPixel;
    const Texture* texture = textTexture(label.visibleText(), label.color, pixels, rect.size.x / unitsPerPixel);
    if (!texture) return;
    const Vec2 min = space.screen ? rect.screenMin() : rect.localMin();
    const Vec2 size{static_cast<float>(texture->width()) * unitsPerPixel, static_cast<float>(texture->height()) * unitsPerPixel};
    // Hangs the text from the top of the rect: with a height of 100 and text 30 high, the quad
    // starts 70 above min.y. The tint is white because the texture already has the label's colour.
    emitQuad(rect, space, {min.x, min.y + rect.size.y - size.y}, size, Color::white(), texture->id(), {});
}

void UiRenderer::drawText3D(const engine::Text3D& text) {
    if (!(text.fontSize > 0.0f)) return;
    const Texture* texture = textTexture(text.text, text.color, kWorldTextPixels, 0.0f);
    if (!texture) return;
    const float unitsPerPixel = text.fontSize / kWorldTextPixels;
    const float w = static_cast<float>(texture->width()) * unitsPerPixel;
    const float h = static_cast<float>(texture->height()) * unitsPerPixel;
    const int anchor = static_cast<int>(text.anchor);
    // The anchor counts in rows of three: the remainder picks the column, the quotient the row.
    // Anchor 0 puts the text's top-left corner at the origin, 4 its centre and 8 its bottom-right
    // corner.
    const float left = -w * 0.5f * static_cast<float>(anchor % 3);
    const float top = h * 0.5f * static_cast<float>(anchor / 3);
    const engine::Transform& t = text.transform();
    const Vec3 corners[4] = {t.transformPoint({left, top, 0}), t.transformPoint({left + w, top, 0}),
                             t.transformPoint({left + w, top - h, 0}), t.transformPoint({left, top - h, 0})};
    batch_.quad(corners, Color::white(), texture->id(), {});
}

}  // namespace frontend
