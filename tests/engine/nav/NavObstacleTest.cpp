/*
 * Blocks the only door in a wall with obstacles and reads the effect from a path across it:
 * Partial while the door is shut, Complete while it is open. One test probes the mesh around a
 * turned box instead, and another follows an agent that already has its route. Many queries come
 * straight after a change with no frame between, so the query itself must see the new state.
 */
#include <cmath>

#include "tests/engine/nav/NavScenery.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using navtest::agentAt;
using navtest::levelBox;
using navtest::squareFloor;
using testsupport::EngineTest;

namespace {

// A wall across the floor at x = 0 with a 3 m door at z in [-1.5, 1.5].
class NavObstacleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        squareFloor();
        // Each wall is 8.5 m long and reaches the floor's edge: -5.75 - 4.25 = -10 and -5.75 +
        // 4.25 = -1.5, mirrored to the north. With no way round the ends, the door alone decides
        // whether a path completes.
        levelBox("WallSouth", {0, 1, -5.75f}, {1, 2, 8.5f});
        levelBox("WallNorth", {0, 1, 5.75f}, {1, 2, 8.5f});
    }

    static NavPathStatus throughTheDoor() {
        NavPath path;
        computePath({-5, 0, 0}, {5, 0, 0}, kAllNavAreas, path);
        return path.status;
    }

    static NavObstacle& obstacleAt(Vec3 position, NavObstacleShape shape) {
        SceneObject& object = createObject("Obstacle");
        object.transform().setPosition(position);
        NavObstacle& obstacle = object.addComponent<NavObstacle>();
        obstacle.shape = shape;
        // Placed in the door, the box covers z from -1 to 1 and leaves 0.5 m on each side, too
        // narrow for the agent. The cylinder's radius of 1 gives the same span.
        obstacle.size = {1, 2, 2};
        obstacle.radius = 1.0f;
        return obstacle;
    }
};

TEST_F(NavObstacleTest, ACarvingObstacleClosesTheDoorAndItsRemovalReopensIt) {
    for (NavObstacleShape shape : {NavObstacleShape::Box, NavObstacleShape::Cylinder}) {
        ASSERT_EQ(throughTheDoor(), NavPathStatus::Complete);
        NavObstacle& obstacle = obstacleAt({0, 1, 0}, shape);
        EXPECT_EQ(throughTheDoor(), NavPathStatus::Partial) << static_cast<int>(shape);
        obstacle.setEnabled(false);
        EXPECT_EQ(throughTheDoor(), NavPathStatus::Complete) << static_cast<int>(shape);
        obstacle.setEnabled(true);
        EXPECT_EQ(throughTheDoor(), NavPathStatus::Partial) << static_cast<int>(shape);
        destroy(obstacle.object());
        frames();
        EXPECT_EQ(throughTheDoor(), NavPathStatus::Complete) << static_cast<int>(shape);
    }
}

TEST_F(NavObstacleTest, TheCarveFollowsAMovingObstacle) {
    NavObstacle& obstacle = obstacleAt({-5, 1, 5}, NavObstacleShape::Box);
    EXPECT_EQ(throughTheDoor(), NavPathStatus::Complete);
    obstacle.transform().setPosition({0, 1, 0});
    EXPECT_EQ(throughTheDoor(), NavPathStatus::Partial);
    obstacle.transform().setPosition({0, 1, 0.02f});  // below its move threshold
    EXPECT_EQ(throughTheDoor(), NavPathStatus::Partial);
    obstacle.transform().setPosition({-5, 1, -5});
    EXPECT_EQ(throughTheDoor(), NavPathStatus::Complete);
}

TEST_F(NavObstacleTest, ATurnedBoxCarvesAlongItsLength) {
    NavObstacle& obstacle = obstacleAt({-5, 1, 0}, NavObstacleShape::Box);
    obstacle.size = {0.5f, 2, 4};
    obstacle.transform().setEulerAngles({0, 30, 0});  // its length now runs towards +x, +z
    // A sample may land up to 0.3 m away, so a point counts as open only if the mesh returns that
    // very spot. Height is left out of the comparison.
    auto open = [](Vec3 point) {
        NavHit hit;
        return samplePosition(point, 0.3f, kAllNavAreas, hit) &&
               std::hypot(hit.position.x - point.x, hit.position.z - point.z) < 0.01f;
    };
    // Turned by 30 degrees, the length runs along (0.5, 0.87) in x and z, so 1.8 m out is (0.9,
    // 1.56), within the 2 m half length. The two mirrored points lie 1.56 m to the side of that
    // line, far beyond the 0.25 m half width.
    EXPECT_FALSE(open({-5 + 0.9f, 0, 1.56f})) << "along the turned length";
    EXPECT_TRUE(open({-5 - 0.9f, 0, 1.56f})) << "its mirror image across the old length";
    EXPECT_TRUE(open({-5 + 0.9f, 0, -1.56f}));
}

TEST_F(NavObstacleTest, AnAgentReplansWhenTheDoorCloses) {
    NavAgent& agent = agentAt({-5, 0, 0});
    ASSERT_TRUE(agent.setDestination({5, 0, 0}));
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Complete);
    obstacleAt({0, 1, 0}, NavObstacleShape::Box);
    frames();
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Partial);
    frames(600);
    EXPECT_LT(agent.transform().position().x, 0.0f) << "it never passes the closed door";
}

TEST_F(NavObstacleTest, AnObstacleThatDoesNotCarveLeavesTheMesh) {
    NavObstacle& obstacle = obstacleAt({0, 1, 0}, NavObstacleShape::Box);
    obstacle.carve = false;
    // The obstacle was added while carve still had its default, so it is switched off and on to
    // come back with the flag cleared.
    obstacle.setEnabled(false);
    obstacle.setEnabled(true);
    EXPECT_EQ(throughTheDoor(), NavPathStatus::Complete);
}

}  // namespace
