#pragma once

#include <SDL2/SDL_events.h>

namespace frontend {

// The game is paused while its window is out of focus or minimised. As the pause begins the
// engine's pause callbacks run (and the preference store flushes); as it ends, the resume ones.
class WindowPause {
public:
    // Follows one of the window's events; true when it paused or resumed the game.
    bool follow(const SDL_WindowEvent& event);
    bool paused() const { return paused_; }

private:
    bool focused_ = true;
    bool minimised_ = false;
    bool paused_ = false;
};

}  // namespace frontend
