#pragma once

#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "frontend/AudioOutput.h"
#include "frontend/DesktopRenderer.h"
#include "frontend/DesktopRig.h"
#include "frontend/PointerCapture.h"
#include "frontend/TouchControls.h"
#include "frontend/WindowPause.h"

namespace frontend {

class DesktopInput;

// What the desktop window is asked for.
struct DesktopSettings {
    int width = 1280;
    int height = 720;
    bool touch = false;     // touches (or the mouse as a finger) instead of mouse and keyboard aiming
    bool vsync = true;
    std::filesystem::path screenshot;  // empty: none
    long screenshotFrame = 0;          // the frame, counted from 1, whose picture is written
};

// The game in a window: SDL's window and OpenGL context, the renderer, the sound device and the
// desktop input backend. Around each engine frame: beforeFrame() feeds input in, afterFrame()
// draws, plays the sound and shows the picture. While the window is out of focus or minimised
// the game is paused: beforeFrame() tells the engine, then waits for the window to come back.
class DesktopFrontEnd {
public:
    DesktopFrontEnd();
    ~DesktopFrontEnd();
    DesktopFrontEnd(const DesktopFrontEnd&) = delete;
    DesktopFrontEnd& operator=(const DesktopFrontEnd&) = delete;

    // Empty on success, else why there is no window (or no drawing in it).
    std::string open(const DesktopSettings& settings);
    // A window was made, even if open() failed later on (no OpenGL 3.3, no font).
    bool hasWindow() const { return window_ != nullptr; }
    // False once the window was closed.
    bool beforeFrame();
    // The game was paused since the last call: the frame loop's clock has to forget the pause.
    bool takeResumed();
    // Empty on success; else why the screenshot could not be written.
    std::string afterFrame();

    // Drawing alone, without sound or showing it (for measurements).
    void drawOnly();
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void pumpEvents();
    void handleEvent(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void waitWhilePaused();
    void followPointerCapture();
    engine::Vec2 centre() const;
    void setRelativeMouse(bool relative);
    void updateSize();

    DesktopSettings settings_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<DesktopRenderer> renderer_;
    AudioOutput audio_;
    DesktopInput* input_ = nullptr;  // owned by the engine's input system
    DesktopRig rig_;
    TouchControls touch_;
    PointerCapture capture_;
    WindowPause pause_;
    bool open_ = false;
    bool resumed_ = false;
    bool swallowedClick_ = false;
    bool relativeMouse_ = false;
    bool quit_ = false;
    bool showHelp_ = false;
    long frame_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace frontend
