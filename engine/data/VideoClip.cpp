/*
 * Builds a video clip from its JSON description: the file is parsed, each value is checked against
 * its range, and the results go to the constructor. No video data is read here. Each problem found
 * is thrown as a Failure that starts with the file's path.
 */
#include "engine/data/VideoClip.h"

#include <nlohmann/json.hpp>

#include "engine/core/Failure.h"
#include "engine/core/JsonInput.h"
#include "engine/data/FileBytes.h"

namespace engine {

namespace {

constexpr int64_t kMaxPixels = 65535;  // along either side
constexpr int64_t kMaxAudioTracks = 255;

// A missing key gives defaultValue, but a value that is present and unusable throws: a width of
// 70000 is refused, not clamped. Both limits in use fit an int, so the casts lose nothing.
int wholeNumber(const nlohmann::json& description, const char* key, int64_t defaultValue, int64_t high,
                const std::string& fileName) {
    const auto it = description.find(key);
    if (it == description.end()) return static_cast<int>(defaultValue);
    const std::optional<int64_t> number = wholeNumberIn(*it, 0, high);
    if (!number) {
        throw Failure(fileName + ": \"" + key + "\" must be a whole number from 0 to " + std::to_string(high) +
                      ", not " + shownValue(*it));
    }
    return static_cast<int>(*number);
}

}  // namespace

std::unique_ptr<VideoClip> VideoClip::fromDescription(const std::string& path, const std::filesystem::path& file) {
    const std::string fileName = file.string();
    nlohmann::json description;
    try {
        description = parseJsonText(readWholeFile(file));
    } catch (const Failure& e) {
        throw Failure(fileName + ": " + e.what());
    }
    if (!description.is_object() || !description.contains("length")) {
        throw Failure(fileName + " does not describe a video clip");
    }
    const std::optional<float> length = floatNumber(description["length"]);
    // A length of 0 is accepted; only negative or non-numeric values are refused.
    if (!length || *length < 0.0f) {
        throw Failure(fileName + ": \"length\" must be a number of seconds, not " + shownValue(description["length"]));
    }
    // Without their keys, width and height become 0 and audioTracks becomes 1.
    return std::make_unique<VideoClip>(path, *length, wholeNumber(description, "width", 0, kMaxPixels, fileName),
                                       wholeNumber(description, "height", 0, kMaxPixels, fileName),
                                       wholeNumber(description, "audioTracks", 1, kMaxAudioTracks, fileName));
}

}  // namespace engine
