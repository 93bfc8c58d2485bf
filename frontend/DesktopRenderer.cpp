/*
 * Composes a frame in a fixed order: the world is drawn between beginScene() and finish(), then
 * canvases and overlays are blended over the result, so post-processing does not touch them. Call
 * open() before the first draw(), as it builds the shaders. World, canvases and overlays share one
 * sprite batch.
 */
#include "frontend/DesktopRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/Quality.h"
#include "frontend/CrosshairMark.h"
#include "frontend/HelpOverlay.h"
#include "frontend/NoticeOverlay.h"
#include "frontend/PostSettings.h"
#include "frontend/TouchControls.h"

namespace frontend {

namespace {

constexpr float kClear[3] = {0.05f, 0.06f, 0.08f};

}  // namespace

// Fields are constructed in declaration order, so the objects passed here must stay declared above
// ui_ and scene_.
DesktopRenderer::DesktopRenderer() : ui_(batch_, textures_, text_), scene_(batch_, ui_, particles_) {}

std::string DesktopRenderer::open() {
    // The list runs all three builds before the first check, and the earliest error wins. The font
    // is opened only if none failed.
    for (std::string error : {batch_.build(), scene_.build(), post_.build()}) {
        if (!error.empty()) return error;
    }
    return text_.open();
}

void DesktopRenderer::draw(int width, int height, const Overlays& overlays) {
    const engine::Quality& quality = engine::quality();
    post_.beginScene(width, height, quality.antiAliasing(), kClear[0], kClear[1], kClear[2]);
    if (const engine::Camera* camera = engine::Camera::main()) {
        // The casts come first because integer division would make 1920 x 1080 an aspect of 1
        // instead of 1.78.
        scene_.draw(*camera, static_cast<float>(width) / static_cast<float>(height));
    }
    post_.finish(PostSettings::gatherFromWorld(quality.level()));

    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    ui_.drawScreenCanvases(width, height);
    batch_.begin(Mat4::screen(static_cast<float>(width), static_cast<float>(height)));
    if (overlays.touch) overlays.touch->draw(batch_);
    if (overlays.crosshair) CrosshairMark::draw(batch_, width, height);
    if (overlays.help) HelpOverlay::draw(batch_, textures_, text_, width, height);
    // Drawn last, so notices lie over the other overlays.
    NoticeOverlay::draw(batch_, textures_, text_, width);
    batch_.end();
    textures_.endFrame();
}

std::vector<uint8_t> DesktopRenderer::readPixels(int width, int height) {
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    for (int y = 0; y < height; ++y) {
        // OpenGL returns the bottom row first: with height 3, output row 0 comes from row 2.
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(height - 1 - y)), row,
                    topDown.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
    }
    // Blending may leave any alpha in the framebuffer, so the image is made opaque.
    for (size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;
    return topDown;
}

}  // namespace frontend
