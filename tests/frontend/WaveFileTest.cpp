/*
 * Builds small WAV files in memory and checks that the reader turns their samples into floats from
 * -1 to 1. put() writes the numbers, wave() lays a header before the sample data, and WaveFile
 * reads the bytes back. Unusable input must come back with an error text.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "frontend/WaveFile.h"

using frontend::WaveFile;

namespace {

// Writes the low byte first, as RIFF files require: 0x4000 in two bytes becomes 00 40.
void put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

std::vector<uint8_t> wave(uint16_t format, uint16_t channels, uint16_t bits, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out{'R', 'I', 'F', 'F'};
    // The size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk and 8 for
    // the data chunk's header, 36 in all, plus the samples.
    put(out, static_cast<uint32_t>(36 + data.size()), 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(out, 16, 4);
    put(out, format, 2);
    put(out, channels, 2);
    put(out, 8000, 4);
    // Bytes per second, then bytes per frame: 16-bit stereo gives 32000 and 4.
    put(out, 8000u * channels * bits / 8, 4);
    put(out, static_cast<uint32_t>(channels * bits / 8), 2);
    put(out, bits, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put(out, static_cast<uint32_t>(data.size()), 4);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

}  // namespace

TEST(WaveFileTest, ReadsSixteenBitStereo) {
    std::vector<uint8_t> data;
    put(data, 0x4000, 2);  // left 0.5
    // Read as a signed 16-bit number this is -16384, and divided by 32768 it gives -0.5. The two
    // samples, left then right, make one frame.
    put(data, 0xC000, 2);  // right -0.5
    const frontend::WaveSamples s = WaveFile::readBytes(wave(1, 2, 16, data));
    ASSERT_EQ(s.error, "");
    EXPECT_EQ(s.channels, 2);
    EXPECT_EQ(s.sampleRate, 8000);
    ASSERT_EQ(s.frameCount(), 1u);
    EXPECT_FLOAT_EQ(s.samples[0], 0.5f);
    EXPECT_FLOAT_EQ(s.samples[1], -0.5f);
}

TEST(WaveFileTest, ReadsEightBitAndFloatSamples) {
    // Eight-bit samples are unsigned with silence at 128: 192 gives (192 - 128) / 128 = 0.5, and 0
    // gives -1.
    const frontend::WaveSamples bytes = WaveFile::readBytes(wave(1, 1, 8, {128, 192, 0}));
    ASSERT_EQ(bytes.error, "");
    EXPECT_EQ(bytes.samples, (std::vector<float>{0.0f, 0.5f, -1.0f}));

    std::vector<uint8_t> data(4);
    const float quarter = 0.25f;
    std::memcpy(data.data(), &quarter, 4);
    // Format 3 holds floats, which come through unscaled.
    const frontend::WaveSamples floats = WaveFile::readBytes(wave(3, 1, 32, data));
    ASSERT_EQ(floats.error, "");
    EXPECT_EQ(floats.samples, std::vector<float>{0.25f});
}

TEST(WaveFileTest, RefusesWhatIsNotAPlayableWave) {
    EXPECT_NE(WaveFile::readBytes({'R', 'I', 'F', 'F'}).error, "");
    EXPECT_NE(WaveFile::readBytes(wave(2, 1, 4, {0, 0})).error, "");  // a compressed format
    EXPECT_NE(WaveFile::readFile("/nonexistent/sound.wav").error, "");
}
