#pragma once

#include <cstdint>

namespace engine {

// Where the playback of a clip stands, in seconds of the clip. It is advanced once per frame;
// a cursor restarted during a frame first moves in the next one, because the sound is first
// heard from its beginning at the end of the frame that started it.
class PlayCursor {
public:
    // A clip of this length can be played: finite and longer than 0.
    static bool playable(float length);

    float seconds() const { return seconds_; }
    void restart();
    // Moves by `seconds` of clip time; a looping cursor wraps at the length. False once a
    // non-looping cursor has reached the length (it then stays there).
    bool advance(float seconds, float length, bool loop);

private:
    float seconds_ = 0.0f;
    uint64_t restartFrame_ = 0;
};

}  // namespace engine
