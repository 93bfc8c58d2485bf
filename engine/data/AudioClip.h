#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"

namespace engine {

// A sound: its length and format are read from the file's header; the samples stay in the file
// until a front end plays it.
class AudioClip : public Asset {
public:
    AudioClip(std::string path, float lengthSeconds, int channels = 1, int sampleRate = 44100)
        : Asset(std::move(path)), length_(lengthSeconds), channels_(channels), sampleRate_(sampleRate) {}
    float length() const { return length_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    const std::filesystem::path& file() const { return file_; }
    void setFile(std::filesystem::path file) { file_ = std::move(file); }

    // Reads a RIFF/WAVE file's header; a Failure when it is not one.
    static std::unique_ptr<AudioClip> fromWaveFile(const std::string& path, const std::filesystem::path& file);
    // One clip of the list, chosen uniformly with the engine's random source; none from an empty list
    // (which draws nothing from the source).
    static Ref<AudioClip> pickUniformly(const std::vector<Ref<AudioClip>>& clips);

private:
    float length_;
    int channels_;
    int sampleRate_;
    std::filesystem::path file_;
};

}  // namespace engine
