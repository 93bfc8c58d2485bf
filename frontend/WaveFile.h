#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace frontend {

// The samples of a WAV file as floats in [-1, 1], channels interleaved (one or two).
struct WaveSamples {
    int channels = 1;
    int sampleRate = 44100;
    std::vector<float> samples;
    std::string error;  // empty when it was read

    size_t frameCount() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

// Reads PCM WAV files of 8, 16, 24 or 32 bits and 32-bit float ones; more than two channels
// keep the first two.
class WaveFile {
public:
    static WaveSamples readFile(const std::filesystem::path& file);
    static WaveSamples readBytes(const std::vector<uint8_t>& bytes);
};

}  // namespace frontend
