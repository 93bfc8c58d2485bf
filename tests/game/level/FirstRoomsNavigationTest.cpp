#include <gtest/gtest.h>

#include "engine/nav/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "tests/game/GameSceneTest.h"

namespace {

class FirstRoomsNavigationTest : public testsupport::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        installedPastFirstRun();
        loadGameScene();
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

// The rooms are roofed, and nothing walks on the roofs.
TEST_F(FirstRoomsNavigationTest, TheCeilingsBlockTheSkyButAreNotWalkable) {
    const engine::Vec3 firstRoom{-3.2f, 1.5f, 11.2f};
    engine::RayHit up;
    ASSERT_TRUE(engine::raycast(firstRoom, engine::Vec3::up(), 10.0f, up));
    EXPECT_EQ(up.collider->object().name(), "Room1Ceiling");
    engine::NavHit hit;
    EXPECT_TRUE(engine::samplePosition({-3.2f, 0.3f, 11.2f}, 0.5f, engine::kAllNavAreas, hit));
    EXPECT_FALSE(engine::samplePosition({-3.2f, 3.3f, 11.2f}, 0.5f, engine::kAllNavAreas, hit));
}
