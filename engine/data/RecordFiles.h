#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Named JSON records: shipped ones under the streaming-assets folder, the player's own under the
// persistent-data folder. A record is one JSON object in "<folder>/<name>.json".
class RecordFiles {
public:
    RecordFiles(std::filesystem::path streamingAssets, std::filesystem::path persistentData);

    // Names may hold only letters, digits, '_' and '-' (1 to 64 characters); anything else is refused.
    static bool isValidName(std::string_view name);

    // Writes "<persistentData>/<name>.json" (creating the folder when missing): one JSON object on one
    // line, written to a temporary file in the same folder, flushed and renamed into place. False (with a
    // log line) for a bad name, a value that is not an object, or a failed write; the old file is then
    // left as it was.
    // Saving and loading first remove the temporary files that saves of stopped processes left in the
    // persistent-data folder (their names carry the writer's process id; those of running ones stay).
    bool save(std::string_view name, const nlohmann::json& record) const;

    // Reads "<streamingAssets>/<name>.json" first, then "<persistentData>/<name>.json". nullopt with a log
    // line when the name is bad, neither file exists, or the file found first is not one JSON object; a
    // damaged file is reported rather than skipped, and the caller falls back to its default record.
    std::optional<nlohmann::json> load(std::string_view name) const;

    // A JSON number that prints as the shortest text reading back as the same float: 12.5 -> 12.5,
    // 0.1f -> 0.1 (not 0.10000000149011612). JSON has no infinities or NaN: those give null.
    static nlohmann::json floatValue(float value);

    const std::filesystem::path& streamingAssets() const { return streamingAssets_; }
    const std::filesystem::path& persistentData() const { return persistentData_; }

private:
    std::filesystem::path streamingAssets_;
    std::filesystem::path persistentData_;
};

}  // namespace engine
