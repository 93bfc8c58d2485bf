/*
 * Adds voices into one stereo buffer. Each voice is walked with a fractional position counted in
 * the clip's own frames, which moves by a constant step per output frame, so resampling and pitch
 * are a single operation. Voices do not affect one another until the final clamp.
 */
#include "frontend/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace frontend {

namespace {

// The sample of channel c at a fractional frame position, between its two neighbours.
float sampleAt(const WaveSamples& clip, double position, int channel, bool loop) {
    const size_t frames = clip.frameCount();
    const auto first = static_cast<size_t>(position);
    size_t second = first + 1;
    // Past the last frame, a loop blends towards the first one and other clips hold the last. In a
    // looping clip of 100 frames, position 99.25 is three quarters frame 99 and one quarter frame
    // 0.
    if (second >= frames) second = loop ? 0 : first;
    const auto t = static_cast<float>(position - static_cast<double>(first));
    const auto channels = static_cast<size_t>(clip.channels);
    // A mono clip feeds its one channel to both sides; channels beyond the second are not heard.
    const auto c = static_cast<size_t>(std::min(channel, clip.channels - 1));
    const float a = clip.samples[first * channels + c];
    const float b = clip.samples[second * channels + c];
    return a + (b - a) * t;
}

}  // namespace

// Only the side away from the pan is lowered: pan 0.5 at volume 0.8 gives left 0.4 and right 0.8.
StereoGain AudioMixer::panGain(float pan, float volume) {
    const float p = std::clamp(pan, -1.0f, 1.0f);
    return {volume * (p > 0 ? 1.0f - p : 1.0f), volume * (p < 0 ? 1.0f + p : 1.0f)};
}

void AudioMixer::mix(const std::vector<MixVoice>& voices, size_t frames, std::vector<float>& out) const {
    out.assign(frames * 2, 0.0f);
    for (const MixVoice& voice : voices) addVoice(voice, frames, out);
    // Clamped after all voices are in, so the result does not hinge on a partial sum being cut.
    for (float& sample : out) sample = std::clamp(sample, -1.0f, 1.0f);
}

void AudioMixer::addVoice(const MixVoice& voice, size_t frames, std::vector<float>& out) const {
    if (!voice.clip || voice.clip->frameCount() == 0 || voice.clip->sampleRate <= 0 || outputRate_ <= 0) return;
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(voice.volume > 0.0f) || !(voice.pitch > 0.0f) || !std::isfinite(voice.cursor)) return;
    const WaveSamples& clip = *voice.clip;
    const auto length = static_cast<double>(clip.frameCount());
    // Clip frames per output frame: a 44100 Hz clip at pitch 1 and 48000 Hz output moves 0.91875
    // each time.
    const double step = static_cast<double>(voice.pitch) * clip.sampleRate / outputRate_;
    double position = voice.cursor * clip.sampleRate;
    if (voice.loop) position = std::fmod(std::max(position, 0.0), length);
    const StereoGain gain = panGain(voice.pan, voice.volume);
    for (size_t i = 0; i < frames; ++i) {
        if (position >= length) {
            if (!voice.loop) return;
            // A remainder rather than one subtraction, because a step can be longer than a short
            // clip.
            position = std::fmod(position, length);
        }
        // A non-looping voice with a negative cursor stays silent until its position reaches 0.
        if (position >= 0.0) {
            out[2 * i] += sampleAt(clip, position, 0, voice.loop) * gain.left;
            out[2 * i + 1] += sampleAt(clip, position, 1, voice.loop) * gain.right;
        }
        position += step;
    }
}

}  // namespace frontend
