#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/nav/Navigation.h"
#include "game/GameSetup.h"
#include "game/level/GameScenes.h"
#include "tests/support/EngineTest.h"

namespace {

class FirstRoomsNavigationTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameSetup::registerAll();
        engine::preferences().setInt("Pistol", 10);
        engine::preferences().setInt("IsFirstPlay", 1);
        engine::scenes().load(GameScenes::kGameScene);
        frames(2);
    }
};

}  // namespace

TEST_F(FirstRoomsNavigationTest, CreaturesCanWalkFromTheSecondRoomIntoTheLiftButNotThroughWalls) {
    engine::NavPath path;
    const engine::Vec3 lift{-3.2f, 0, 0};
    const engine::Vec3 secondRoom{8.0f, 0, 11.0f};
    ASSERT_TRUE(engine::computePath(secondRoom, lift, engine::kAllNavAreas, path));
    EXPECT_EQ(path.status, engine::NavPathStatus::Complete);
    // Out through the doorway and down the corridor: longer than the straight line.
    EXPECT_GT(path.length(), engine::distance(secondRoom, lift) + 1.0f);

    engine::NavHit hit;
    EXPECT_TRUE(engine::samplePosition({-3.2f, 1.0f, 9.0f}, 2.0f, engine::kAllNavAreas, hit));
    EXPECT_NEAR(hit.position.y, 0.0f, 0.2f);
    EXPECT_FALSE(engine::samplePosition({-3.2f, 1.0f, 40.0f}, 2.0f, engine::kAllNavAreas, hit));
}
