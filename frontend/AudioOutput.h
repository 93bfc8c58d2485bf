#pragma once

#include <SDL2/SDL_audio.h>

#include <map>
#include <string>
#include <vector>

#include "frontend/AudioMixer.h"
#include "frontend/WaveFile.h"

namespace frontend {

// Plays the engine's audio sources on the default sound device. After each frame it mixes
// what every voice sounds over the frame's (unscaled) time from the voice's cursor on, and
// queues that; the queue is kept short so sound follows the game closely.
class AudioOutput {
public:
    static constexpr int kRate = 48000;
    static constexpr float kMostQueuedSeconds = 0.15f;

    AudioOutput() : mixer_(kRate) {}
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Empty on success, else why there is no sound.
    std::string open();
    void close();
    bool isOpen() const { return device_ != 0; }
    void play(float frameSeconds);

    // The voices of the engine now, as the mixer takes them (clips read on first use).
    std::vector<MixVoice> currentVoices();

private:
    const WaveSamples* clipSamples(const std::string& file);

    AudioMixer mixer_;
    SDL_AudioDeviceID device_ = 0;
    std::map<std::string, WaveSamples> clips_;
    std::vector<float> buffer_;
};

}  // namespace frontend
