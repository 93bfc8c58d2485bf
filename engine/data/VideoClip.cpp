#include "engine/data/VideoClip.h"

#include <nlohmann/json.hpp>

#include "engine/core/Failure.h"
#include "engine/data/FileBytes.h"

namespace engine {

std::unique_ptr<VideoClip> VideoClip::fromDescription(const std::string& path, const std::filesystem::path& file) {
    const nlohmann::json description = nlohmann::json::parse(readWholeFile(file), nullptr, false);
    if (!description.is_object() || !description.value("length", nlohmann::json()).is_number()) {
        throw Failure(file.string() + " does not describe a video clip");
    }
    return std::make_unique<VideoClip>(path, description["length"].get<float>(), description.value("width", 0),
                                       description.value("height", 0), description.value("audioTracks", 1));
}

}  // namespace engine
