#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/nav/internal/BakedTiles.h"

namespace engine::nav {

// Bakes kept on disk between runs, in the persistent-data folder's "NavCache", one file a bake named
// after the hash of the geometry and settings it was made from. A file that is not whole (a torn
// write, another format, a checksum that does not match) is read as no bake; only the newest files
// are kept.
class BakeFile {
public:
    // The folder of the current data folders; empty when there is no persistent-data folder.
    static std::filesystem::path folder();
    static std::shared_ptr<const BakedTiles> read(const std::filesystem::path& folder, uint64_t key);
    // Empty on success, else what failed.
    static std::string write(const std::filesystem::path& folder, uint64_t key, const BakedTiles& tiles);

    static constexpr size_t kKeptFiles = 8;
};

}  // namespace engine::nav
