/*
 * Mixes short synthetic clips into a buffer and compares single samples with values worked out by
 * hand. Output is interleaved stereo, so frame i has its left sample at 2 * i and its right one at
 * 2 * i + 1. A voice carries its own cursor in seconds, volume, pitch, pan and loop flag, and the
 * mixer turns these into a reading position in the clip.
 */
#include <gtest/gtest.h>

#include "frontend/AudioMixer.h"

using frontend::AudioMixer;
using frontend::MixVoice;
using frontend::WaveSamples;

namespace {

// At 1000 frames a second one output frame is a millisecond, which keeps cursors easy to convert
// to samples.
constexpr int kRate = 1000;

// A mono clip whose sample i is i / 100, so positions can be read back from the output.
WaveSamples ramp(size_t frames) {
    WaveSamples clip;
    clip.channels = 1;
    clip.sampleRate = kRate;
    for (size_t i = 0; i < frames; ++i) clip.samples.push_back(static_cast<float>(i) / 100.0f);
    return clip;
}

// The voice's fields are, in order, clip, cursor, volume, pitch, pan and loop.
std::vector<float> mixOne(const MixVoice& voice, size_t frames) {
    std::vector<float> out;
    AudioMixer(kRate).mix({voice}, frames, out);
    return out;
}

}  // namespace

// Panning only turns down the far side and never boosts the near one: at -0.5 with volume 0.8 the
// left keeps 0.8 and the right gets 0.4. A pan out of range acts like the nearest end, so 7 equals
// 1.
TEST(AudioMixerTest, PanIsABalanceBetweenTheChannels) {
    struct Case {
        float pan, left, right;
    };
    for (const Case c : {Case{-1, 0.8f, 0}, Case{-0.5f, 0.8f, 0.4f}, Case{0, 0.8f, 0.8f}, Case{0.5f, 0.4f, 0.8f},
                         Case{1, 0, 0.8f}, Case{7, 0, 0.8f}}) {
        const frontend::StereoGain gain = AudioMixer::panGain(c.pan, 0.8f);
        EXPECT_FLOAT_EQ(gain.left, c.left) << c.pan;
        EXPECT_FLOAT_EQ(gain.right, c.right) << c.pan;
    }
}

TEST(AudioMixerTest, StartsAtTheCursorAndScalesByVolume) {
    const WaveSamples clip = ramp(50);
    const std::vector<float> out = mixOne({&clip, 0.01, 0.5f, 1.0f, 0.0f, false}, 4);  // 0.01 s = sample 10
    for (size_t i = 0; i < 4; ++i) {
        // Frame 0 is 0.5 * 10 / 100 = 0.05. A mono clip with pan 0 gives the same value on both
        // channels.
        EXPECT_FLOAT_EQ(out[2 * i], 0.5f * static_cast<float>(10 + i) / 100.0f) << i;
        EXPECT_FLOAT_EQ(out[2 * i + 1], out[2 * i]) << i;
    }
}

TEST(AudioMixerTest, PitchIsPlaybackSpeedWithInterpolation) {
    const WaveSamples clip = ramp(50);
    const std::vector<float> fast = mixOne({&clip, 0.0, 1.0f, 2.0f, 0.0f, false}, 3);
    EXPECT_FLOAT_EQ(fast[4], 0.04f);  // frame 2 reads sample 4
    const std::vector<float> slow = mixOne({&clip, 0.0, 1.0f, 0.5f, 0.0f, false}, 3);
    EXPECT_FLOAT_EQ(slow[2], 0.005f);  // halfway between samples 0 and 1
}

TEST(AudioMixerTest, AClipEndsAtItsLengthUnlessItLoops) {
    const WaveSamples clip = ramp(10);
    const std::vector<float> once = mixOne({&clip, 0.0, 1.0f, 1.0f, 0.0f, false}, 12);
    EXPECT_FLOAT_EQ(once[2 * 9], 0.09f);
    // The last sample is number 9, so frame 10 is silence.
    EXPECT_FLOAT_EQ(once[2 * 10], 0.0f);
    const std::vector<float> looped = mixOne({&clip, 0.0, 1.0f, 1.0f, 0.0f, true}, 12);
    // Frame 10 has wrapped to sample 0, which is also zero, so only frame 11, reading sample 1,
    // tells a loop from silence.
    EXPECT_FLOAT_EQ(looped[2 * 10], 0.0f);
    EXPECT_FLOAT_EQ(looped[2 * 11], 0.01f);
}

TEST(AudioMixerTest, VoicesAddUpAndTheSumIsClamped) {
    WaveSamples loud;
    loud.sampleRate = kRate;
    loud.samples.assign(8, 0.7f);
    std::vector<float> out;
    AudioMixer(kRate).mix({{&loud, 0, 1, 1, 0, false}, {&loud, 0, 1, 1, 0, false}}, 2, out);
    // The sum is 1.4 and is cut to 1. Each voice alone is within range, so clamping happens to the
    // total.
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    AudioMixer(kRate).mix({{&loud, 0, 0.5f, 1, 0, false}, {&loud, 0, 0.25f, 1, 0, false}}, 2, out);
    // 0.35 + 0.175 = 0.525. The buffer still held the first mix, so this also shows that mixing
    // replaces old contents instead of adding to them.
    EXPECT_FLOAT_EQ(out[0], 0.525f);
}

TEST(AudioMixerTest, ResamplesAClipOfAnotherRate) {
    WaveSamples clip = ramp(50);
    clip.sampleRate = kRate / 2;
    const std::vector<float> out = mixOne({&clip, 0.0, 1.0f, 1.0f, 0.0f, false}, 3);
    // Output frame 2 is at 0.002 s, which is sample 1 of a clip at 500 samples a second.
    EXPECT_FLOAT_EQ(out[4], 0.01f);  // two output frames per clip sample
}
