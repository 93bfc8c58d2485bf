#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/enemies/HPController.h"
#include "game/level/LIFT.h"
#include "game/ui/MiniMapPanel.h"
#include "tests/game/GameSceneTest.h"

// The countdown of the game scene runs its three hours out with the player idle after the lift.
namespace {

class CountdownSceneTest : public testsupport::GameSceneTest {};

}  // namespace

TEST_F(CountdownSceneTest, ThreeIdleHoursAfterTheLiftEndInGameOver) {
    installedPastFirstRunInTheLift();
    loadGameScene();
    untilPlayBegins();
    ASSERT_TRUE(LIFT::isDown);
    MiniMapPanel& countdown = *engine::findComponent<MiniMapPanel>();
    EXPECT_GT(countdown.nowTime, 10780) << "it started when the lift arrived";
    // A fast clock: the world runs 64 times its pace, so one frame is one second of game time, with
    // physics steps of half a second (the player stands still).
    const auto started = std::chrono::steady_clock::now();
    engine::time().setScale(64);
    engine::time().setFixedStep(0.5f);
    int frameCount = 0;
    while (!countdown.tipsPanel->activeSelf() && frameCount < 11000) {
        frames(1);
        ++frameCount;
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("three game hours of the game scene in %d frames, %.1f s\n", frameCount, took);
    EXPECT_EQ(countdown.nowTime, 0);
    EXPECT_TRUE(countdown.isGaveOver);
    EXPECT_TRUE(countdown.tipsPanel->activeSelf());
    EXPECT_EQ(countdown.playerHp->currentHp, 0.0f);
    EXPECT_EQ(engine::time().scale(), 0.0f);
}
