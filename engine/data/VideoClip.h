#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Asset.h"

namespace engine {

// A video clip, described by a small JSON file: {"length": seconds, "width": w, "height": h, "audioTracks": n}.
class VideoClip : public Asset {
public:
    VideoClip(std::string path, float lengthSeconds, int width, int height, int audioTracks)
        : Asset(std::move(path)), length_(lengthSeconds), width_(width), height_(height), audioTracks_(audioTracks) {}
    float length() const { return length_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int audioTracks() const { return audioTracks_; }

    static std::unique_ptr<VideoClip> fromDescription(const std::string& path, const std::filesystem::path& file);

private:
    float length_;
    int width_;
    int height_;
    int audioTracks_;
};

}  // namespace engine
