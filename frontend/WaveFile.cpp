/*
 * Decodes a WAV file held in memory into interleaved floats. One walk over the RIFF chunks
 * collects the format and the place of the sample data, in whichever order they come; the format
 * is then checked before a sample is decoded. Failures come back as a result with its error set,
 * not as exceptions thrown here.
 */
#include "frontend/WaveFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace frontend {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Reads at most four bytes, lowest first: 34 12 in hex gives 0x1234.
uint32_t little(const uint8_t* p, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
    return value;
}

struct Format {
    uint16_t tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

float sampleAt(const uint8_t* p, const Format& format) {
    const int bytes = format.bits / 8;
    if (format.tag == kFormatFloat) {
        float f = 0;
        // Copied bytewise because the sample need not be aligned for a float.
        std::memcpy(&f, p, sizeof f);
        return f;
    }
    // 8-bit samples are unsigned around 128: 0 gives -1, 128 gives 0 and 255 about 0.992.
    if (bytes == 1) return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    const uint32_t raw = little(p, bytes);
    // Moves the sample to the top of 32 bits so one divisor serves each width. For 16 bits, 0x4000
    // becomes 0x40000000, or 0.5, and 0x8000 becomes -1.
    const int shift = 32 - format.bits;
    const auto value = static_cast<int32_t>(raw << shift);  // sign carried into the top bit
    return static_cast<float>(value) / 2147483648.0f;
}

WaveSamples failed(std::string why) {
    WaveSamples result;
    result.error = std::move(why);
    return result;
}

}  // namespace

WaveSamples WaveFile::readBytes(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return failed("not a RIFF/WAVE file");
    }
    Format format;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint8_t* chunk = bytes.data() + at;
        const size_t size = little(chunk + 4, 4);
        // A chunk may claim more bytes than there are; a data chunk cut short still yields the
        // samples present. The loop condition keeps the subtraction from wrapping.
        const size_t available = std::min(size, bytes.size() - at - 8);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && available >= 16) {
            format.tag = static_cast<uint16_t>(little(chunk + 8, 2));
            format.channels = static_cast<int>(little(chunk + 10, 2));
            format.sampleRate = static_cast<int>(little(chunk + 12, 4));
            format.bits = static_cast<int>(little(chunk + 22, 2));
            // The extensible format keeps its real tag in the first two bytes of the sub-format,
            // 24 bytes into the chunk body, hence the 26.
            if (format.tag == kFormatExtensible && available >= 26) format.tag = static_cast<uint16_t>(little(chunk + 32, 2));
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = available;
        }
        // Chunks are padded to an even length, and the pad byte is not counted in size: a size of
        // 5 advances by 14.
        at += 8 + size + (size & 1);
    }
    const bool knownFormat = (format.tag == kFormatPcm && format.bits >= 8 && format.bits <= 32 && format.bits % 8 == 0) ||
                             (format.tag == kFormatFloat && format.bits == 32);
    if (!knownFormat) return failed("unsupported sample format");
    if (format.channels <= 0 || format.sampleRate <= 0) return failed("no channels or no sample rate");
    if (!data) return failed("no data chunk");

    WaveSamples result;
    result.channels = std::min(format.channels, 2);
    result.sampleRate = format.sampleRate;
    // Counts all channels of the file, so the extra ones are stepped over. The checks above keep
    // it from being zero.
    const size_t frameBytes = static_cast<size_t>(format.channels * format.bits / 8);
    // Integer division drops an incomplete last frame.
    const size_t frames = dataSize / frameBytes;
    result.samples.reserve(frames * static_cast<size_t>(result.channels));
    for (size_t f = 0; f < frames; ++f) {
        for (int c = 0; c < result.channels; ++c) {
            result.samples.push_back(sampleAt(data + f * frameBytes + static_cast<size_t>(c * format.bits / 8), format));
        }
    }
    return result;
}

WaveSamples WaveFile::readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return failed("cannot open " + file.string());
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    WaveSamples result = readBytes(bytes);
    if (!result.error.empty()) result.error = file.string() + ": " + result.error;
    return result;
}

}  // namespace frontend
