#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/level/GameScenes.h"
#include "game/level/LevelValidation.h"
#include "tests/game/GameSceneTest.h"

namespace {

class GameSceneValidationTest : public testsupport::GameSceneTest {
protected:
    static constexpr const char* kLogged = "the level: ";
};

}  // namespace

TEST_F(GameSceneValidationTest, TheGameSceneAsLoadedIsWhole) {
    installedPastFirstRun();
    loadGameScene();
    EXPECT_EQ(LevelValidation::problems(), std::vector<std::string>{});
    EXPECT_EQ(engine::log().count(kLogged), 0u);
}

TEST_F(GameSceneValidationTest, AFaultOfTheLevelIsLoggedOnceWhenTheSceneStarts) {
    installedPastFirstRun();
    engine::scenes().load(GameScenes::kGameScene);
    frames(1);  // created; started in the next frame
    engine::findObject("bgmManager")->setName("bgm");
    frames(1);
    EXPECT_EQ(engine::log().count("the level: bgmManager: missing"), 1u);
    frames(64);
    EXPECT_EQ(engine::log().count(kLogged), 1u);
}
