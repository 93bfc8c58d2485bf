#pragma once

#include <cstddef>
#include <vector>

#include "frontend/WaveFile.h"

namespace frontend {

// One clip to be heard over the next stretch of output.
struct MixVoice {
    const WaveSamples* clip = nullptr;
    double cursor = 0.0;  // seconds into the clip where this stretch starts
    float volume = 1.0f;  // 0..1, master volume included
    float pitch = 1.0f;   // playback speed
    float pan = 0.0f;     // -1 left .. 1 right
    bool loop = false;
};

// The gains of the two output channels for a pan: a balance, so a centred voice is at full
// volume in both and a voice panned fully to one side is silent in the other.
struct StereoGain {
    float left = 1.0f;
    float right = 1.0f;
};

// Mixes voices into interleaved stereo floats at the output rate: linear interpolation between
// samples, the pitch as a playback speed, looping clips wrapped and others ended at their
// length, the sum clamped to [-1, 1].
class AudioMixer {
public:
    explicit AudioMixer(int outputRate) : outputRate_(outputRate) {}

    int outputRate() const { return outputRate_; }
    static StereoGain panGain(float pan, float volume);

    // Overwrites out with frames * 2 samples.
    void mix(const std::vector<MixVoice>& voices, size_t frames, std::vector<float>& out) const;

private:
    void addVoice(const MixVoice& voice, size_t frames, std::vector<float>& out) const;

    int outputRate_;
};

}  // namespace frontend
