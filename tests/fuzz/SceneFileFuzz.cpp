// libFuzzer entry: any bytes given to the scene loader, with the game's classes registered, give a
// result or a clear error, never a crash; what loads is brought alive and runs two frames.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/data/SceneFile.h"
#include "game/GameSetup.h"

namespace {

constexpr float kFrame = 1.0f / 64.0f;

// The store and records that created callbacks write go to a folder of this run's own, emptied after each input.
const std::filesystem::path& dataFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vaultmere-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

void freshEngine() {
    engine::resetEngine();
    engine::DataFolders folders = engine::DataFolders::defaults();
    folders.persistentData = dataFolder() / "data";
    engine::setDataFolders(folders);
    GameSetup::registerAll();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    freshEngine();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::SceneFile::Result result = engine::SceneFile::read(text, "fuzz.scene.json");
    if (result.ok()) {
        engine::SceneFile::addToActiveScene(result.roots);
        engine::runFrame(kFrame);
        engine::runFrame(kFrame);
    }
    engine::resetEngine();
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder() / "data", ignored);
    return 0;
}
