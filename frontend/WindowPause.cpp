/*
 * Folds window events into two flags, focus and minimised, and pauses the game while either calls
 * for it. The engine is told only when the combined state changes.
 */
#include "frontend/WindowPause.h"

#include "engine/core/World.h"

namespace frontend {

bool WindowPause::follow(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: minimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
        default: return false;
    }
    const bool paused = !focused_ || minimised_;
    // Minimising a window that has already lost focus changes nothing, so the pause callbacks
    // don't run twice.
    if (paused == paused_) return false;
    paused_ = paused;
    engine::log().info(paused ? "window left: the game is paused" : "window back: the game goes on");
    engine::setApplicationPaused(paused);
    return true;
}

}  // namespace frontend
