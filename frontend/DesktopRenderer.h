#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/ParticleField.h"
#include "frontend/PostProcessor.h"
#include "frontend/SceneRenderer.h"
#include "frontend/SpriteBatch.h"
#include "frontend/TextRasterizer.h"
#include "frontend/TextureCache.h"
#include "frontend/UiRenderer.h"

namespace frontend {

class TouchControls;

// What the front end draws over the game's own picture.
struct Overlays {
    bool help = false;
    bool crosshair = false;
    const TouchControls* touch = nullptr;  // the on-screen joysticks, in touch mode
};

// Draws one frame of the engine's rendering state into the current OpenGL context: the main
// camera's view through the post-processing of the global volumes, then the screen-space
// canvases, then the front end's own overlays.
class DesktopRenderer {
public:
    DesktopRenderer();

    // Builds shaders and finds the font; empty on success.
    std::string open();
    void draw(int width, int height, const Overlays& overlays);
    // The window's pixels as RGBA, top row first.
    static std::vector<uint8_t> readPixels(int width, int height);

    const SceneRenderer& scene() const { return scene_; }

private:
    SpriteBatch batch_;
    TextureCache textures_;
    TextRasterizer text_;
    UiRenderer ui_;
    ParticleField particles_;
    SceneRenderer scene_;
    PostProcessor post_;
};

}  // namespace frontend
