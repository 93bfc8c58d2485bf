/*
 * Checks the game's data as a whole: the loaded game scene has no faults by the level's own
 * validation, a fault made on purpose is logged once at scene start, and the templates under the
 * assets folder load without error lines. The first two tests share the log prefix that marks a
 * level fault, and count lines by it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "game/level/GameScenes.h"
#include "game/level/LevelValidation.h"
#include "tests/game/GameSceneTest.h"

namespace {

class GameSceneValidationTest : public testsupport::GameSceneTest {
protected:
    // Matches a level fault whatever its subject, so a count of it also catches faults a test did
    // not expect.
    static constexpr const char* kLogged = "the level: ";
};

}  // namespace

TEST_F(GameSceneValidationTest, TheGameSceneAsLoadedIsWhole) {
    installedPastFirstRun();
    loadGameScene();
    // Compared with an empty list rather than tested for emptiness, so a failure prints the
    // problems themselves.
    EXPECT_EQ(LevelValidation::problems(), std::vector<std::string>{});
    EXPECT_EQ(engine::log().count(kLogged), 0u);
}

TEST_F(GameSceneValidationTest, AFaultOfTheLevelIsLoggedOnceWhenTheSceneStarts) {
    installedPastFirstRun();
    engine::scenes().load(GameScenes::kGameScene);
    frames(1);  // created; started in the next frame
    // The rename has to fall between creation and start: the check runs at the start and looks the
    // object up by its name.
    engine::findObject("bgmManager")->setName("bgm");
    frames(1);
    EXPECT_EQ(engine::log().count("the level: bgmManager: missing"), 1u);
    frames(64);
    EXPECT_EQ(engine::log().count(kLogged), 1u);
}

// A template fetched by its path at play time (a spawn's marker, a pickup) fails only then, so each
// one is read here with the game's classes.
TEST_F(GameSceneValidationTest, EveryTemplateOfTheAssetsLoadsWithoutErrors) {
    const std::filesystem::path assets = engine::dataFolders().assets;
    const std::string suffix = ".template.json";
    int read = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets)) {
        const std::string file = entry.path().lexically_relative(assets).generic_string();
        if (!file.ends_with(suffix)) continue;
        // Templates are asked for without the suffix and relative to the assets:
        // "a/b.template.json" is fetched as "a/b".
        const std::string path = file.substr(0, file.size() - suffix.size());
        EXPECT_NE(engine::resources().templateAt(path), nullptr) << path;
        ++read;
    }
    // Without this a wrong or empty folder would pass with nothing read.
    EXPECT_GT(read, 0);
    // A template can come back non-null and still have logged an error on the way, so the log is
    // read as well.
    for (const engine::LogLine& line : engine::log().lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
}
