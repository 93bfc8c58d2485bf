#pragma once

#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/data/Data.h"
#include "game/GameSetup.h"
#include "game/level/GameScenes.h"

namespace gamebench {

// A fresh engine with the game's classes and a persistent-data folder of the benchmark's own,
// removed (with the engine reset) when it goes.
class GameBenchSetup {
public:
    explicit GameBenchSetup(const std::string& name)
        : data_(std::filesystem::temp_directory_path() / ("vaultmere-bench-" + name)) {
        engine::resetEngine();
        std::filesystem::remove_all(data_);
        engine::DataFolders folders = engine::DataFolders::defaults();
        folders.persistentData = data_;
        engine::setDataFolders(folders);
        GameSetup::registerAll();
    }
    ~GameBenchSetup() {
        engine::resetEngine();
        std::filesystem::remove_all(data_);
    }
    GameBenchSetup(const GameBenchSetup&) = delete;
    GameBenchSetup& operator=(const GameBenchSetup&) = delete;

    // An installed game past its first run (no privacy panel) in its game scene, after its first frame.
    static void loadGameScene() {
        engine::preferences().setInt("Pistol", 10);
        engine::preferences().setInt("IsFirstPlay", 1);
        engine::scenes().load(GameScenes::kGameScene);
        engine::runFrame(kFrame);
    }

    static constexpr float kFrame = 1.0f / 64.0f;

private:
    std::filesystem::path data_;
};

}  // namespace gamebench
