#pragma once

#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "game/GameSetup.h"
#include "game/level/GameScenes.h"
#include "tests/support/EngineTest.h"

namespace testsupport {

// A fresh engine with the game's classes, and the game scene at hand.
class GameSceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameSetup::registerAll();
    }

    // An installed game past its first run: the store is kept and no privacy panel holds the world.
    static void installedPastFirstRun() {
        engine::preferences().setInt("Pistol", 10);
        engine::preferences().setInt("IsFirstPlay", 1);
    }

    // Loads the game scene and runs its first frame (created at the end of one frame, started in the next).
    static void loadGameScene() {
        engine::scenes().load(GameScenes::kGameScene);
        frames(2);
    }
};

}  // namespace testsupport
