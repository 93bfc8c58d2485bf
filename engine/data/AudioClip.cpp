/*
 * Works out a sound's length and format by walking the chunks of a RIFF/WAVE file, and picks
 * random clips from a list. The whole file is read for this, but the clip keeps its path and not
 * the samples.
 */
#include "engine/data/AudioClip.h"

#include <cstdint>

#include "engine/core/Failure.h"
#include "engine/core/World.h"
#include "engine/data/FileBytes.h"

namespace engine {

namespace {

// Lowest byte first: 44 AC 00 00 (hex) gives 44100. The cast to unsigned char stops a byte such as
// AC from being sign-extended over the higher bits. The caller checks the bounds.
uint32_t littleEndian(const std::string& bytes, size_t at, size_t size) {
    uint32_t value = 0;
    for (size_t i = 0; i < size; ++i) value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

}  // namespace

std::unique_ptr<AudioClip> AudioClip::fromWaveFile(const std::string& path, const std::filesystem::path& file) {
    const std::string bytes = readWholeFile(file);
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        throw Failure(file.string() + " is not a WAVE file");
    }
    uint32_t channels = 0, sampleRate = 0, byteRate = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const uint32_t size = littleEndian(bytes, at + 4, 4);
        const size_t body = at + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= bytes.size()) {
            channels = littleEndian(bytes, body + 2, 2);
            sampleRate = littleEndian(bytes, body + 4, 4);
            byteRate = littleEndian(bytes, body + 8, 4);
        } else if (id == "data") {
            // The length needs the byte rate, so a data chunk ahead of a usable format chunk ends
            // in the Failure below.
            if (byteRate == 0 || channels == 0) break;
            const size_t available = bytes.size() - body;
            // A header may promise more than a cut-off file holds; what is there counts. 176400
            // bytes at 88200 a second make 2 seconds.
            const double dataBytes = static_cast<double>(std::min<size_t>(size, available));
            auto clip = std::make_unique<AudioClip>(path, static_cast<float>(dataBytes / byteRate),
                                                    static_cast<int>(channels), static_cast<int>(sampleRate));
            clip->setFile(file);
            return clip;
        }
        // Chunks are padded to an even length: a body of 5 bytes is followed by one filler byte.
        at = body + size + (size & 1u);
    }
    throw Failure(file.string() + " has no readable sound data");
}

Ref<AudioClip> AudioClip::pickUniformly(const std::vector<Ref<AudioClip>>& clips) {
    if (clips.empty()) return {};
    return clips[static_cast<size_t>(randomSource().range(0, static_cast<int>(clips.size())))];
}

}  // namespace engine
