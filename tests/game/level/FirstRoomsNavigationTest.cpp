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
    const engine::Vec3 lift{88, 8, -80};
    const engine::Vec3 secondRoom{71.5f, 8, -74};  // the reception, beside the lobby
    ASSERT_TRUE(engine::computePath(secondRoom, lift, engine::kAllNavAreas, path));
    EXPECT_EQ(path.status, engine::NavPathStatus::Complete);
    // Out through its door onto the corridor and down the lobby: longer than the straight line.
    EXPECT_GT(path.length(), engine::distance(secondRoom, lift) + 1.0f);

    engine::NavHit hit;
    EXPECT_TRUE(engine::samplePosition({88, 9, -72}, 2.0f, engine::kAllNavAreas, hit));
    EXPECT_NEAR(hit.position.y, 8.0f, 0.2f);
    EXPECT_FALSE(engine::samplePosition({88, 9, -100}, 2.0f, engine::kAllNavAreas, hit));
}

// The rooms are roofed, and nothing walks on the roofs.
TEST_F(FirstRoomsNavigationTest, TheCeilingsBlockTheSkyButAreNotWalkable) {
    const engine::Vec3 firstRoom{71.5f, 9.5f, -74};
    engine::RayHit up;
    ASSERT_TRUE(engine::raycast(firstRoom, engine::Vec3::up(), 10.0f, up));
    EXPECT_EQ(up.collider->object().name(), "Roof1");
    engine::NavHit hit;
    EXPECT_TRUE(engine::samplePosition({71.5f, 8.3f, -74}, 0.5f, engine::kAllNavAreas, hit));
    EXPECT_FALSE(engine::samplePosition({71.5f, 11.5f, -74}, 0.5f, engine::kAllNavAreas, hit));
}
