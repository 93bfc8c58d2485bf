/*
 * Tracks a position within a clip and decides when playback is over.
 */
#include "engine/audio/PlayCursor.h"

#include <cmath>

#include "engine/core/World.h"

namespace engine {

bool PlayCursor::playable(float length) { return std::isfinite(length) && length > 0.0f; }

void PlayCursor::restart() {
    seconds_ = 0.0f;
    restartFrame_ = time().frameCount();
}

bool PlayCursor::advance(float seconds, float length, bool loop) {
    if (!playable(length)) return false;
    // Still counts as playing, but the elapsed time of the starting frame is not applied.
    if (restartFrame_ == time().frameCount()) return true;
    seconds_ += seconds;
    if (seconds_ < length) return true;
    if (loop) {
        // Keeps the overshoot: with length 2, reaching 2.5 continues at 0.5.
        seconds_ = std::fmod(seconds_, length);
        return true;
    }
    seconds_ = length;
    return false;
}

}  // namespace engine
