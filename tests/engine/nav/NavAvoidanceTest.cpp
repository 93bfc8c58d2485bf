/*
 * Lets agents meet and measures how near they come and who leaves its line. walkHeadOn sets up a
 * pair, drives them for a fixed time and returns the extremes it saw, which the tests compare with
 * the agents' radii. The pair is moved either by its own steering or by offsets passed to move,
 * since avoidance has to work for both. Other tests check that warps and transform writes are
 * exempt, and that the prediction time refuses unusable values.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "tests/engine/nav/NavScenery.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using navtest::agentAt;
using navtest::squareFloor;
using testsupport::EngineTest;
using testsupport::kFrame;

namespace {

// Height is ignored, as agents are kept apart on the ground plane.
float horizontalGap(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class NavAvoidanceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        squareFloor();
    }
};

// Two agents walk head-on along the x axis, a little off each other's line.
struct HeadOn {
    // Both pointers belong to the engine of the current run; resetEngine ends their use.
    NavAgent* west = nullptr;  // starts at -5 and walks east
    NavAgent* east = nullptr;
    // Starts at infinity so that the first measured gap replaces it.
    float closest = std::numeric_limits<float>::infinity();
    float westStraying = 0.0f;  // farthest from its own line
    float eastStraying = 0.0f;
};

// Steering walks at 1.5 m/s along the path; Offsets sets the speed to 0 and leaves the moving to
// move().
enum class Drive { Steering, Offsets };

// Walks both for 10 s, by their own steering or by offsets of 1.5 m/s toward their goals.
HeadOn walkHeadOn(Drive drive, int westQuality, int eastQuality, int westPriority, int eastPriority) {
    HeadOn run;
    // The two lines lie 0.1 m apart, so agents that do not avoid pass at about that distance,
    // nearly through each other.
    run.west = &agentAt({-5, 0, 0.05f});
    run.east = &agentAt({5, 0, -0.05f});
    run.west->avoidanceQuality = westQuality;
    run.east->avoidanceQuality = eastQuality;
    run.west->avoidancePriority = westPriority;
    run.east->avoidancePriority = eastPriority;
    const Vec3 westGoal{5, 0, 0.05f};
    const Vec3 eastGoal{-5, 0, -0.05f};
    for (NavAgent* agent : {run.west, run.east}) {
        agent->setSpeed(drive == Drive::Steering ? 1.5f : 0.0f);
        // High enough to reach 1.5 m/s in 0.015 s, so speeding up hardly affects the meeting.
        agent->setAcceleration(100.0f);
    }
    // Destinations are set in the Offsets runs too, though at speed 0 the agents do not walk there
    // by themselves.
    run.west->setDestination(westGoal);
    run.east->setDestination(eastGoal);
    // At 1.5 m/s the 10 m take about 6.7 s, which leaves some 3 s for going round each other and
    // arriving.
    for (int i = 0; i < 640; ++i) {
        if (drive == Drive::Offsets) {
            for (auto [agent, goal] : {std::pair{run.west, westGoal}, std::pair{run.east, eastGoal}}) {
                // The direction is taken anew in each frame, so an agent pushed off its line still
                // heads for its goal.
                const Vec3 to = goal - agent->transform().position();
                const float left = std::hypot(to.x, to.z);
                // The step is cut to the distance left, so the agent does not jump past its goal
                // and back. Within 1 cm it stands still, which also keeps the division away from
                // zero.
                if (left > 0.01f) agent->move(Vec3{to.x, 0, to.z} * (std::min(1.5f * kFrame, left) / left));
            }
        }
        runFrame(kFrame);
        const Vec3 w = run.west->transform().position();
        const Vec3 e = run.east->transform().position();
        // Measured after the frame, when avoidance has had its say on the step.
        run.closest = std::min(run.closest, horizontalGap(w, e));
        // West's own line is z = 0.05 and east's is z = -0.05, hence the opposite signs.
        run.westStraying = std::max(run.westStraying, std::fabs(w.z - 0.05f));
        run.eastStraying = std::max(run.eastStraying, std::fabs(e.z + 0.05f));
    }
    return run;
}

TEST_F(NavAvoidanceTest, AgentsWalkingHeadOnKeepClearOfEachOtherAndStillArrive) {
    for (Drive drive : {Drive::Steering, Drive::Offsets}) {
        SCOPED_TRACE(drive == Drive::Steering ? "walking their paths" : "moved by offsets at speed 0");
        // The reset drops the floor laid by SetUp along with the agents, so it has to be laid
        // again.
        resetEngine();
        squareFloor();
        const HeadOn run = walkHeadOn(drive, 4, 4, 50, 50);
        // Circles that just touch are as far apart as the sum of their radii; 1 cm is allowed for
        // rounding.
        EXPECT_GE(run.closest, run.west->radius() + run.east->radius() - 0.01f);
        EXPECT_LT(horizontalGap(run.west->transform().position(), {5, 0, 0.05f}), 0.1f);
        EXPECT_LT(horizontalGap(run.east->transform().position(), {-5, 0, -0.05f}), 0.1f);
    }
}

TEST_F(NavAvoidanceTest, WhoGivesWayFollowsQualityAndPriority) {
    struct Case {
        const char* what;
        int westQuality, eastQuality, westPriority, eastPriority;
        bool westStrays, eastStrays;
    };
    // Columns are west's then east's quality, both priorities, and who is expected to stray. A
    // smaller priority number wins the way, and quality 0 means the agent does not avoid at all.
    const Case cases[] = {
        {"equals share the way", 1, 1, 50, 50, true, true},
        {"the smaller priority number keeps its line", 1, 1, 0, 50, false, true},
        {"whatever the order", 1, 1, 50, 10, true, false},
        {"one that does not avoid keeps its line and is avoided", 0, 1, 50, 50, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetEngine();
        squareFloor();
        const HeadOn run = walkHeadOn(Drive::Offsets, c.westQuality, c.eastQuality, c.westPriority, c.eastPriority);
        EXPECT_GE(run.closest, run.west->radius() + run.east->radius() - 0.01f);
        // More than 0.1 m off its own line counts as giving way.
        EXPECT_EQ(run.westStraying > 0.1f, c.westStrays) << run.westStraying;
        EXPECT_EQ(run.eastStraying > 0.1f, c.eastStrays) << run.eastStraying;
    }
}

TEST_F(NavAvoidanceTest, AgentsThatDoNotAvoidWalkThroughEachOther) {
    const HeadOn run = walkHeadOn(Drive::Steering, 0, 0, 50, 50);
    // With nobody avoiding, the gap falls to about the 0.1 m between the lines.
    EXPECT_LT(run.closest, 0.2f);
    EXPECT_LT(run.westStraying, 1e-3f);
}

TEST_F(NavAvoidanceTest, WarpsAndOtherMovesAreNeverPushedAside) {
    NavAgent& standing = agentAt({0, 0, 0});
    NavAgent& warped = agentAt({-4, 0, 0});
    NavAgent& carried = agentAt({4, 0, 0});
    frames();
    // Both newcomers end 0.3 m from the standing agent, closer than avoidance would let them walk.
    // The three frames give any push time to show.
    ASSERT_TRUE(warped.warp({0.3f, 0, 0}));
    carried.transform().setPosition({-0.3f, 0, 0});  // as root motion would
    frames(3);
    EXPECT_LT(horizontalGap(standing.transform().position(), {0, 0, 0}), 1e-4f);
    EXPECT_LT(horizontalGap(warped.transform().position(), {0.3f, 0, 0}), 1e-4f);
    EXPECT_LT(horizontalGap(carried.transform().position(), {-0.3f, 0, 0}), 1e-4f);

    // An agent moved by an offset onto one that stands is pushed back out of it.
    carried.move({0.2f, 0, 0});
    // The offset leaves the carried agent 0.1 m from the standing one. One frame must part them,
    // and only the agent that moved may shift.
    frames();
    EXPECT_LT(horizontalGap(standing.transform().position(), {0, 0, 0}), 1e-4f);
    EXPECT_GE(horizontalGap(carried.transform().position(), standing.transform().position()),
              carried.radius() + standing.radius() - 1e-3f);
}

TEST_F(NavAvoidanceTest, ThePredictionTimeTakesOnlyATimeAboveZero) {
    NavigationSystem& nav = navigation();
    EXPECT_EQ(nav.avoidancePredictionTime(), 2.0f);
    nav.setAvoidancePredictionTime(0.5f);
    // NaN needs its own case: it compares false with everything, so a test for "zero or less"
    // alone would let it in.
    for (float refused : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) nav.setAvoidancePredictionTime(refused);
    EXPECT_EQ(nav.avoidancePredictionTime(), 0.5f);
    EXPECT_EQ(log().count("setAvoidancePredictionTime"), 3u);
}

}  // namespace
