#include "game/GameSetup.h"
#include "game/level/GameScenes.h"
#include "game/level/MainScene.h"
#include "tests/support/EngineTest.h"

using testsupport::EngineTest;

class MainSceneTest : public EngineTest {};

TEST_F(MainSceneTest, TheBootSceneHandsOverToTheGameSceneOneScaledSecondAfterItStarts) {
    GameSetup::registerAll();
    engine::scenes().load(GameScenes::kBootScene);
    frames(1);  // boot scene loaded; it starts next frame
    ASSERT_NE(engine::findComponent<MainScene>(), nullptr);
    engine::time().setScale(0.0f);
    frames(100);
    EXPECT_EQ(engine::scenes().active().name(), GameScenes::kBootScene);
    engine::time().setScale(1.0f);
    frames(63);  // it started while time stood still; its second ends with the 64th frame
    EXPECT_EQ(engine::scenes().active().name(), GameScenes::kBootScene);
    frames(1);
    EXPECT_EQ(engine::scenes().active().name(), GameScenes::kGameScene);
    EXPECT_EQ(engine::findComponent<MainScene>(), nullptr);
}
