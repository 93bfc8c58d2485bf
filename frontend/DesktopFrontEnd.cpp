/*
 * Owns the window, the OpenGL context, the renderer and the sound, and does the desktop's share of
 * the work around an engine frame. open() has to succeed before the frame calls, which use what it
 * sets up. beforeFrame() sends SDL's events through handleEvent() to the input backend, then
 * settles pointer capture, view and hand poses in that order; afterFrame() draws, takes the
 * screenshot, swaps and plays sound. input_ is a borrowed pointer, so it is compared with the
 * engine's current backend before the event and frame code calls it.
 */
#include "frontend/DesktopFrontEnd.h"

#include <epoxy/gl.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Crosshair.h"
#include "engine/render/Screen.h"
#include "frontend/DesktopInput.h"
#include "frontend/PngWriter.h"

namespace frontend {

DesktopFrontEnd::DesktopFrontEnd() = default;

DesktopFrontEnd::~DesktopFrontEnd() {
    // The input system outlives the window; its game controller must close before SDL does.
    if (input_ && input_ == engine::input().backend()) engine::input().setBackend(nullptr);
    // Members are destroyed only after this body, which would be after SDL_Quit(), so the sound
    // and the renderer are shut down by hand first. The checks below let an open() that failed
    // halfway be undone as far as it got.
    audio_.close();
    renderer_.reset();  // its GL objects go while the context is still there
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (open_) SDL_Quit();
}

std::string DesktopFrontEnd::open(const DesktopSettings& settings) {
    settings_ = settings;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        return std::string("SDL: ") + SDL_GetError();
    }
    // Set as soon as SDL runs, so the destructor quits it even if a later step fails.
    open_ = true;
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Stops SDL from making mouse events out of touches, since in touch mode the mouse is itself a
    // finger and one touch could count twice.
    if (settings.touch) SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    window_ = SDL_CreateWindow("Vaultmere", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                               settings.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!window_) return std::string("SDL window: ") + SDL_GetError();
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return std::string("OpenGL 3.3 context: ") + SDL_GetError();
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    engine::log().info(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
                       reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    renderer_ = std::make_unique<DesktopRenderer>();
    if (std::string error = renderer_->open(); !error.empty()) return error;
    // Missing sound is only logged and the game goes on; a renderer that fails to open ends
    // open().
    if (std::string error = audio_.open(); !error.empty()) engine::log().warning(error);

    auto input = std::make_unique<DesktopInput>(settings.touch);
    // Taken before the move below, which leaves the unique_ptr empty.
    input_ = input.get();
    engine::input().setBackend(std::move(input));
    updateSize();
    return {};
}

void DesktopFrontEnd::updateSize() {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    // Keeps both sizes at 1 or more, so that code dividing by them does not meet a zero.
    width_ = std::max(width_, 1);
    height_ = std::max(height_, 1);
    engine::Screen::setSize(width_, height_);
}

void DesktopFrontEnd::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
}

void DesktopFrontEnd::handleEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) quit_ = true;
    if (event.type == SDL_WINDOWEVENT) handleWindowEvent(event.window);
    // Quit and window events are dealt with above this check, so closing and pausing work even
    // while another backend feeds the engine.
    if (input_ != engine::input().backend()) return;
    if (!settings_.touch) {
        if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) capture_.letGo();
        // takeBack() stands last so that it is called for left presses alone. When it returns
        // true, the click was spent on catching the pointer and must not also fire a shot.
        if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT && capture_.takeBack()) {
            swallowedClick_ = true;  // its release goes no further either
            return;
        }
        if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT && swallowedClick_) {
            swallowedClick_ = false;
            return;
        }
    }
    input_->handle(event, width_, height_);
}

void DesktopFrontEnd::handleWindowEvent(const SDL_WindowEvent& event) {
    if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateSize();
    if (pause_.follow(event) && !pause_.paused()) resumed_ = true;
}

// No frame runs while paused, so no game time passes.
void DesktopFrontEnd::waitWhilePaused() {
    if (!pause_.paused()) return;
    // Frees the cursor during the pause; followPointerCapture() catches it again later in the same
    // beforeFrame() if the capture still holds.
    setRelativeMouse(false);
    SDL_Event event;
    while (pause_.paused() && !quit_ && SDL_WaitEvent(&event)) handleEvent(event);
}

bool DesktopFrontEnd::takeResumed() {
    const bool resumed = resumed_;
    resumed_ = false;
    return resumed;
}

// Let go, the cursor comes back at the centre, where the view was aimed.
void DesktopFrontEnd::setRelativeMouse(bool relative) {
    // This runs every frame. Without the early return a free cursor would be warped back to the
    // centre each time and could not be moved.
    if (relative == relativeMouse_) return;
    relativeMouse_ = relative;
    SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE);
    if (!relative) SDL_WarpMouseInWindow(window_, width_ / 2, height_ / 2);
}

// The pixel the game's screen-centre shots go through.
engine::Vec2 DesktopFrontEnd::centre() const { return {static_cast<float>(width_ / 2), static_cast<float>(height_ / 2)}; }

void DesktopFrontEnd::followPointerCapture() {
    const bool captured = !settings_.touch && capture_.captured();
    setRelativeMouse(captured);
    input_->setPointerCaptured(captured, centre());
}

bool DesktopFrontEnd::beforeFrame() {
    pumpEvents();
    waitWhilePaused();
    if (quit_) return false;
    if (input_ != engine::input().backend()) return true;  // something else feeds the engine now
    if (input_->takeHelpToggle()) showHelp_ = !showHelp_;
    followPointerCapture();
    input_->update();
    rig_.look(input_->takeLook(engine::time().unscaledFrameTime()));
    // The aim is the centre while the mouse is captured or has not been seen yet, otherwise the
    // free pointer.
    if (!settings_.touch) rig_.aim(input_->pointerCaptured() || !input_->mouseKnown() ? centre() : input_->mousePosition());
    std::vector<engine::InputEvent> poses;
    rig_.update(poses);
    for (engine::InputEvent& pose : poses) input_->add(std::move(pose));
    return true;
}

void DesktopFrontEnd::drawOnly() {
    Overlays overlays;
    overlays.help = showHelp_;
    overlays.crosshair = !settings_.touch && engine::Crosshair::wanted() && !PointerCapture::menuHoldsTheWorld();
    overlays.touch = settings_.touch ? &touch_ : nullptr;
    renderer_->draw(width_, height_, overlays);
}

std::string DesktopFrontEnd::afterFrame() {
    // Counted before the comparison below, so the first frame is 1 and the default screenshotFrame
    // of 0 matches none.
    ++frame_;
    drawOnly();
    std::string error;
    if (!settings_.screenshot.empty() && frame_ == settings_.screenshotFrame) {
        // The pixels are read before the swap, because the back buffer's content is undefined
        // after it.
        glFinish();
        error = PngWriter::writeFile(settings_.screenshot, width_, height_, DesktopRenderer::readPixels(width_, height_));
        if (error.empty()) engine::log().info("screenshot " + settings_.screenshot.string());
    }
    SDL_GL_SwapWindow(window_);
    audio_.play(engine::time().unscaledFrameTime());
    return error;
}

}  // namespace frontend
