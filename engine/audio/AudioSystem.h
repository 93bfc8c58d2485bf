#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "engine/audio/AudioRecordEntry.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioSource;

// The sound of the world: the master volume, the audio sources, and a headless backend that
// records every call made on them. Sources advance once per frame in animate (after the frame
// steps and routines, before the late steps) by the UNSCALED frame time, so sounds go on while
// the game is paused with a time scale of 0.
class AudioSystem : public EngineSystem {
public:
    // The oldest record entries are dropped beyond this many.
    static constexpr size_t kRecordLimit = 10000;

    void animate() override;

    float masterVolume() const { return masterVolume_; }
    // Clamped to 0..1; not a number or an infinity is refused with a log line.
    void setMasterVolume(float volume);

    // The sources of the world that are active and enabled, in creation order. Valid this frame only.
    std::vector<AudioSource*> sources() const;
    // What is sounding now: every playing main clip and one-shot, paused ones left out.
    std::vector<AudioVoice> voices() const;

    const std::deque<AudioRecordEntry>& record() const { return record_; }
    void clearRecord() { record_.clear(); }

    // Engine side, for the sources.
    void track(AudioSource& source);
    void note(AudioRecordEntry entry);

private:
    float masterVolume_ = 1.0f;
    std::vector<Ref<AudioSource>> sources_;
    std::deque<AudioRecordEntry> record_;
};

}  // namespace engine
