#pragma once

#include <cstdint>
#include <string>

namespace engine {

enum class AudioAction { Play, OneShot, Stop, Pause, Unpause };

// One call on an audio source, as the headless backend keeps it. The volume is the source's
// volume (times the one-shot's scale), before mute and master volume.
struct AudioRecordEntry {
    uint64_t frame = 0;  // the frame count when the call was made: 0 before the first frame
    std::string objectName;
    std::string clipName;  // empty when the source has no clip
    AudioAction kind = AudioAction::Play;
    float volume = 1.0f;
    float pitch = 1.0f;
    float pan = 0.0f;
};

}  // namespace engine
