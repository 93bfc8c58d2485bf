/*
 * Drives a navigation agent over small floors and checks how it walks, turns, stops, warps and
 * refuses bad input. The tests build the level first, then place the agent, give it a destination
 * and run frames. Walking shows in the transform after frames have run, while move, warp and
 * re-enabling are checked straight after the call with no frame between. Comparisons allow for the
 * baked mesh lying slightly above or inside the real floor.
 */
#include <cmath>

#include "tests/engine/nav/NavScenery.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Numbers.h"

using namespace engine;
using navtest::agentAt;
using navtest::floorSlab;
using navtest::levelBox;
using navtest::squareFloor;
using testsupport::EngineTest;
using testsupport::horizontalGap;
using testsupport::kFrame;
using testsupport::kInf;
using testsupport::kNaN;

namespace {

// Height is left out, so an agent riding up or down on the mesh surface does not count as walking.
float horizontalSpeed(Vec3 v) { return std::hypot(v.x, v.z); }

class NavAgentTest : public EngineTest {
protected:
    // Frames until the agent stops moving (or the limit); the frames run.
    static int walk(const NavAgent& agent, int limit = 640) {
        // The agent starts at rest, so a zero speed in the first three frames is not taken for
        // arrival; the earliest result is 3, after four frames. An agent that never stops gives
        // the limit itself, which is why callers assert a result below it.
        for (int i = 0; i < limit; ++i) {
            frames();
            if (i > 2 && horizontalSpeed(agent.velocity()) == 0.0f) return i;
        }
        return limit;
    }
};

TEST_F(NavAgentTest, ReachesItsDestinationAndStopsWithinTheStoppingDistance) {
    for (float stopping : {0.0f, 1.5f}) {
        // Both distances start from a fresh engine, so the floor and the agent of the first turn
        // cannot affect the second.
        resetEngine();
        squareFloor();
        NavAgent& agent = agentAt({-5, 0, 0});
        agent.setStoppingDistance(stopping);
        ASSERT_TRUE(agent.setDestination({5, 0, 0}));
        EXPECT_EQ(agent.pathStatus(), NavPathStatus::Complete);
        EXPECT_NEAR(agent.remainingDistance(), 10.0f, 0.05f);
        ASSERT_LT(walk(agent), 640) << stopping;
        // With a stopping distance of 1.5 the agent has to halt between 1.4 and 1.52 m from the
        // goal: neither creeping on towards it nor braking early. With 0 only the upper bound of
        // 0.02 m matters.
        EXPECT_LE(agent.remainingDistance(), stopping + 0.02f) << stopping;
        EXPECT_GE(agent.remainingDistance(), stopping - 0.1f) << stopping;
        const Vec3 stoppedAt = agent.transform().position();
        frames(32);
        EXPECT_EQ(agent.transform().position(), stoppedAt) << "it stays where it stopped";
        // Arriving does not drop the path; the tests see it go after a warp or a failed
        // setDestination.
        EXPECT_TRUE(agent.hasPath());
    }
}

TEST_F(NavAgentTest, AcceleratesTurnsAndKeepsToItsSpeed) {
    squareFloor();
    NavAgent& agent = agentAt({-5, 0, 0});  // facing +z
    ASSERT_TRUE(agent.setDestination({5, 0, 0}));
    frames();
    // From rest, one frame gives exactly acceleration times frame time, so the first step is
    // neither skipped nor started at full speed.
    EXPECT_NEAR(horizontalSpeed(agent.velocity()), agent.acceleration() * kFrame, 1e-3f);
    const float firstYaw = agent.transform().eulerAngles().y;
    EXPECT_NEAR(firstYaw, agent.angularSpeed() * kFrame, 0.01f) << "turned right by one frame's angular speed";
    // The maximum is kept over 120 frames, so the check below catches an agent that overshoots its
    // speed as well as one that never reaches it.
    float fastest = 0.0f;
    for (int i = 0; i < 120; ++i) {
        frames();
        fastest = std::max(fastest, horizontalSpeed(agent.velocity()));
    }
    EXPECT_NEAR(fastest, agent.speed(), 0.01f);
    // Yaw 0 faces +z, so 90 degrees faces +x, the direction of the goal.
    EXPECT_NEAR(agent.transform().eulerAngles().y, 90.0f, 0.01f);
}

TEST_F(NavAgentTest, WalksCornerByCornerOnTheSurface) {
    squareFloor();
    // The box is centred on z = -2 and 16 m long, so it spans z = -10 to 6. The straight line at z
    // = 0 is blocked, and the way round leads past z = 6.
    levelBox("Wall", {0, 1, -2}, {1, 2, 16});
    NavAgent& agent = agentAt({-5, 0, 0});
    ASSERT_TRUE(agent.setDestination({5, 0, 0}));
    const size_t corners = agent.path().corners.size();
    // Start, goal and at least one turn between them.
    EXPECT_GE(corners, 3u);
    float maxZ = -1.0f;
    for (int i = 0; i < 900 && horizontalGap(agent.transform().position(), {5, 0, 0}) > 0.05f; ++i) {
        frames();
        NavHit hit;
        // The small search range of 0.2 m makes this fail in the very frame in which the agent
        // cuts a corner or leaves the surface.
        ASSERT_TRUE(samplePosition(agent.transform().position(), 0.2f, kAllNavAreas, hit)) << "frame " << i;
        maxZ = std::max(maxZ, agent.transform().position().z);
        // Corners already passed may go, but walking must not add any to the path first found.
        EXPECT_LE(agent.path().corners.size(), corners);
    }
    EXPECT_LT(horizontalGap(agent.transform().position(), {5, 0, 0}), 0.05f);
    EXPECT_GT(maxZ, 6.0f) << "it went round the wall's end";
}

TEST_F(NavAgentTest, PositionAndOffsetReachTheTransformOnlyWhenAsked) {
    squareFloor();
    NavAgent& agent = agentAt({-5, 0.3f, 0});
    agent.setBaseOffset(0.3f);
    ASSERT_TRUE(agent.setDestination({5, 0, 0}));
    frames(10);
    EXPECT_GT(agent.transform().position().x, -5.0f);
    // nextPosition already includes the base offset, so the two heights agree without adding it
    // again.
    EXPECT_NEAR(agent.transform().position().y - agent.nextPosition().y, 0.0f, 1e-5f);
    EXPECT_NEAR(agent.nextPosition().y, 0.3f, 0.15f);

    // From here the agent goes on walking in nextPosition alone. The transform stays where it was,
    // for a caller that wants to move it itself.
    agent.updatePosition = false;
    const Vec3 held = agent.transform().position();
    frames(10);
    EXPECT_EQ(agent.transform().position(), held);
    EXPECT_GT(agent.nextPosition().x, held.x + 0.1f);
}

TEST_F(NavAgentTest, FollowsATransformMovedByOtherMeans) {
    squareFloor();
    NavAgent& agent = agentAt({0, 0, 0});
    frames();
    agent.transform().setPosition({0.5f, 0.7f, 0});  // a root motion step, off the surface
    frames();
    // The sideways part of the outside move is kept, and only the height is corrected. The agent
    // has no destination, so nothing else moves it.
    EXPECT_NEAR(agent.transform().position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.15f) << "taken back onto the surface";
}

TEST_F(NavAgentTest, MoveSlidesAlongTheSurfaceAndStopsAtWalls) {
    squareFloor();
    NavAgent& agent = agentAt({7, 0, 0});
    // The offset would end at x = 12. No frame runs before the check, so move has to clip the step
    // and write the transform by itself.
    agent.move({5, 0, 0});
    EXPECT_NEAR(agent.transform().position().x, 9.3f, 0.2f) << "stopped at the mesh's edge";
    agent.move({-1, 0, 1});
    EXPECT_NEAR(agent.transform().position().z, 1.0f, 1e-4f);
}

TEST_F(NavAgentTest, WarpPlacesOnTheMeshAndClearsThePath) {
    squareFloor();
    NavAgent& agent = agentAt({-5, 0, 0});
    ASSERT_TRUE(agent.setDestination({5, 0, 0}));
    // The target floats half a metre above the floor; warp accepts it and keeps its horizontal
    // place.
    ASSERT_TRUE(agent.warp({2, 0.5f, 2}));
    EXPECT_LT(horizontalGap(agent.transform().position(), {2, 0, 2}), 1e-4f);
    EXPECT_FALSE(agent.hasPath());
    // A refused warp leaves the agent where the last one put it.
    EXPECT_FALSE(agent.warp({40, 0, 0}));
    EXPECT_LT(horizontalGap(agent.transform().position(), {2, 0, 2}), 1e-4f);
}

TEST_F(NavAgentTest, PartialAndUnreachableDestinations) {
    // The slabs leave a gap from x = -1 to 1 with no link over it, so the far floor has a mesh but
    // cannot be reached.
    floorSlab(-10, -1, -5, 5);
    floorSlab(1, 10, -5, 5);
    NavAgent& agent = agentAt({-5, 0, 0});
    ASSERT_TRUE(agent.setDestination({5, 0, 0}));
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Partial);
    // For a partial path, destination() reports the reachable end on the near side, not the point
    // asked for.
    EXPECT_LT(agent.destination().x, -1.0f);
    // This point is far from both slabs. The call fails and also drops the earlier partial path,
    // unlike a non-finite argument, which leaves the path alone.
    EXPECT_FALSE(agent.setDestination({0, 0, 30}));
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.pathStatus(), NavPathStatus::Invalid);
}

TEST_F(NavAgentTest, OffTheMeshOrDisabledItAnswersFalse) {
    squareFloor();
    NavAgent& far = agentAt({0, 10, 0});
    EXPECT_FALSE(far.isOnNavMesh());
    EXPECT_FALSE(far.setDestination({1, 0, 0}));
    EXPECT_TRUE(log().contains("not close enough to the mesh"));

    NavAgent& agent = agentAt({0, 0, 0});
    agent.setEnabled(false);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.setDestination({1, 0, 0}));
    // Enabling puts the agent back on the mesh at once, without a frame.
    agent.setEnabled(true);
    EXPECT_TRUE(agent.isOnNavMesh());
}

TEST_F(NavAgentTest, LandsOnTheMeshWhenEnabledAfterAFall) {
    squareFloor();
    NavAgent& agent = agentAt({3, 6, 3});
    // Created 6 m up, the agent has no mesh under it. Enabling has to look again at the present
    // position rather than rely on the result from creation.
    agent.setEnabled(false);
    frames();
    agent.transform().setPosition({3, 0.1f, 3});  // the fall ends on the floor
    agent.setEnabled(true);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.setDestination({-3, 0, -3}));
}

TEST_F(NavAgentTest, ACopyTakesTheSettingsButNotThePath) {
    squareFloor();
    NavAgent& original = agentAt({0, 0, 0});
    original.setSpeed(1.25f);
    original.autoTraverseOffMeshLink = false;
    original.setAreaMask(kWalkableOnly);
    ASSERT_TRUE(original.setDestination({4, 0, 0}));
    NavAgent* copy = instantiate(original.object(), Vec3{0, 0, 3}, Quat::identity()).getComponent<NavAgent>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->speed(), 1.25f);
    EXPECT_FALSE(copy->autoTraverseOffMeshLink);
    EXPECT_EQ(copy->areaMask(), kWalkableOnly);
    EXPECT_FALSE(copy->hasPath());
    // The copy has its own place on the mesh and can be sent off at once.
    EXPECT_TRUE(copy->setDestination({4, 0, 3}));
}

TEST_F(NavAgentTest, NonFiniteInputsAreRefusedWithALogLine) {
    squareFloor();
    NavAgent& agent = agentAt({0, 0, 0});
    ASSERT_TRUE(agent.setDestination({3, 0, 0}));
    const Vec3 at = agent.transform().position();
    // Cleared so that the count below covers just the five refused calls that follow, one line for
    // each.
    log().clear();
    EXPECT_FALSE(agent.setDestination({kNaN, 0, 0}));
    EXPECT_FALSE(agent.warp({0, kInf, 0}));
    agent.move({0, 0, kNaN});
    agent.setSpeed(kInf);
    agent.setStoppingDistance(kNaN);
    EXPECT_EQ(log().count("non-finite argument refused"), 5u);
    EXPECT_EQ(agent.transform().position(), at);
    // Speed and stopping distance still have the values a new agent starts with.
    EXPECT_EQ(agent.speed(), 3.5f);
    EXPECT_EQ(agent.stoppingDistance(), 0.0f);
    EXPECT_TRUE(agent.hasPath()) << "the earlier path stays";
}

}  // namespace
