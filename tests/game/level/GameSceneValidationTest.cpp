#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/LevelValidation.h"
#include "tests/game/GameSceneTest.h"

namespace {

class GameSceneValidationTest : public testsupport::GameSceneTest {};

}  // namespace

TEST_F(GameSceneValidationTest, TheGameSceneAsLoadedIsWhole) {
    installedPastFirstRun();
    loadGameScene();
    EXPECT_EQ(LevelValidation::problems(), std::vector<std::string>{});
}
