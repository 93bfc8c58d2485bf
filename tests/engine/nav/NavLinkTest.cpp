/*
 * Checks links across a gap: which paths may use them, how an agent enters, waits on and leaves
 * one, and what happens when a link changes. Two floors are joined by nothing but the link, so a
 * Complete path proves that it was used and a Partial one that it was not. An agent either crosses
 * by itself or, with autoTraverseOffMeshLink off, waits until completeOffMeshLink is called.
 * Changes to the link are picked up by later queries and by agents already on their way.
 */
#include <cmath>

#include "tests/engine/nav/NavScenery.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Numbers.h"

using namespace engine;
using navtest::agentAt;
using navtest::floorSlab;
using navtest::linkBetween;
using testsupport::EngineTest;
using testsupport::horizontalGap;
using testsupport::kFrame;

namespace {

// Two floors with a 2 m gap between x = -1 and x = 1, and a link across it.
class NavLinkTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        floorSlab(-10, -1, -5, 5);
        floorSlab(1, 10, -5, 5);
        // Both ends lie 0.2 m inside the floors' edges.
        link_ = &linkBetween({-1.2f, 0, 0}, {1.2f, 0, 0});
    }

    // Frames until the agent is on a link; false when it never gets there.
    static bool framesUntilOnLink(const NavAgent& agent, int limit = 400) {
        // Looks before running a frame, so an agent already on a link is reported at once and not
        // carried further.
        for (int i = 0; i < limit && !agent.isOnOffMeshLink(); ++i) frames();
        return agent.isOnOffMeshLink();
    }

    NavLink* link_ = nullptr;
};

TEST_F(NavLinkTest, PathsCrossTheLinkOnlyWithItsArea) {
    NavPath path;
    ASSERT_TRUE(computePath({-5, 0, 0}, {5, 0, 0}, kAllNavAreas, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    bool crossed = false;
    for (size_t i = 1; i < path.corners.size(); ++i) {
        // The gap has no mesh, so one step between neighbouring corners has to lead from one floor
        // to the other.
        crossed |= path.corners[i - 1].x < -1.0f && path.corners[i].x > 1.0f;
    }
    EXPECT_TRUE(crossed) << "link start and end are successive corners";

    // A mask without the link's area still gives a path, but it ends on the near side.
    ASSERT_TRUE(computePath({-5, 0, 0}, {5, 0, 0}, kWalkableOnly, path));
    EXPECT_EQ(path.status, NavPathStatus::Partial);
}

TEST_F(NavLinkTest, OneWayLinksAreNotTakenBackwards) {
    NavPath path;
    computePath({5, 0, 0}, {-5, 0, 0}, kAllNavAreas, path);
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    // The field is written directly, and the very next query already respects it. The way from
    // start to end stays open.
    link_->bidirectional = false;
    computePath({-5, 0, 0}, {5, 0, 0}, kAllNavAreas, path);
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    computePath({5, 0, 0}, {-5, 0, 0}, kAllNavAreas, path);
    EXPECT_EQ(path.status, NavPathStatus::Partial);
}

TEST_F(NavLinkTest, AnAgentReachingTheLinkWaitsUntilItIsCompleted) {
    NavAgent& agent = agentAt({-5, 0, 0});
    agent.autoTraverseOffMeshLink = false;
    ASSERT_TRUE(agent.setDestination({5, 0, 0}));
    ASSERT_TRUE(framesUntilOnLink(agent));
    // Kept as a copy, because the agent is no longer on the link when the end is compared below.
    const NavLinkCrossing crossing = agent.currentOffMeshLink();
    EXPECT_LT(crossing.start.x, -1.0f);
    EXPECT_GT(crossing.end.x, 1.0f);
    EXPECT_EQ(crossing.area, kNavJump);
    EXPECT_LE(horizontalGap(agent.transform().position(), crossing.start), agent.radius());

    const Vec3 waiting = agent.transform().position();
    // Waiting has no time limit that ends within these frames, and the agent must not drift
    // meanwhile.
    frames(30);
    EXPECT_TRUE(agent.isOnOffMeshLink());
    EXPECT_EQ(agent.transform().position(), waiting);

    // Completing puts the agent at the far end in the same call. The rest of the path is still
    // there, so it walks on without a new destination.
    agent.completeOffMeshLink();
    EXPECT_FALSE(agent.isOnOffMeshLink());
    EXPECT_LT(horizontalGap(agent.transform().position(), crossing.end), 1e-4f);
    for (int i = 0; i < 400 && horizontalGap(agent.transform().position(), {5, 0, 0}) > 0.05f; ++i) frames();
    EXPECT_LT(horizontalGap(agent.transform().position(), {5, 0, 0}), 0.05f);
}

TEST_F(NavLinkTest, AStillAgentMovedByOffsetsIsSeenAtTheLink) {
    NavAgent& agent = agentAt({-3, 0, 0});
    agent.setSpeed(0.0f);
    agent.autoTraverseOffMeshLink = false;
    ASSERT_TRUE(agent.setDestination({5, 0, 0}));
    for (int i = 0; i < 200 && !agent.isOnOffMeshLink(); ++i) {
        // At 2 m/s the 1.8 m to the link's start take about 0.9 s, well within the 200 frames. The
        // offsets stop as soon as the agent is on the link.
        agent.move({2.0f * kFrame, 0, 0});
        frames();
    }
    EXPECT_TRUE(agent.isOnOffMeshLink());
}

TEST_F(NavLinkTest, AutoTraverseCrossesOnItsOwn) {
    NavAgent& agent = agentAt({-5, 0, 0});
    ASSERT_TRUE(agent.setDestination({5, 0, 0}));
    bool wasOnLink = false;
    for (int i = 0; i < 600 && horizontalGap(agent.transform().position(), {5, 0, 0}) > 0.05f; ++i) {
        frames();
        // Being on the link is a passing state, so it is gathered over the frames rather than read
        // at the end.
        wasOnLink |= agent.isOnOffMeshLink();
    }
    EXPECT_TRUE(wasOnLink);
    EXPECT_FALSE(agent.isOnOffMeshLink());
    EXPECT_LT(horizontalGap(agent.transform().position(), {5, 0, 0}), 0.05f);
}

TEST_F(NavLinkTest, AStoppedAgentNeitherEntersNorCrossesALinkByItselfAndGoesOnWhenLetGo) {
    struct Case {
        const char* what;
        Vec3 start;
        bool stopOnTheLink;  // else stopped before its first step, at the link's start
    };
    const Case cases[] = {
        {"stopped halfway through an automatic crossing", {-5, 0, 0}, true},
        {"stopped at the start of the link", {-1.25f, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavAgent& agent = agentAt(c.start);
        ASSERT_TRUE(agent.setDestination({5, 0, 0}));
        if (c.stopOnTheLink) {
            ASSERT_TRUE(framesUntilOnLink(agent));
            // Three more frames bring the automatic crossing under way, so the stop comes in the
            // middle of it.
            frames(3);
        }
        agent.setStopped(true);
        // Taken after the stop and compared again later: a stopped agent may neither enter the
        // link nor finish crossing it.
        const bool onLink = agent.isOnOffMeshLink();
        const Vec3 held = agent.transform().position();
        frames(30);
        EXPECT_EQ(agent.isOnOffMeshLink(), onLink);
        EXPECT_EQ(agent.transform().position(), held);

        // The destination is not set again; letting go has to be enough to resume, halfway across
        // or from the start.
        agent.setStopped(false);
        for (int i = 0; i < 600 && horizontalGap(agent.transform().position(), {5, 0, 0}) > 0.05f; ++i) frames();
        EXPECT_LT(horizontalGap(agent.transform().position(), {5, 0, 0}), 0.05f);
        // The cases share one level, so the agent is removed before the next case adds its own.
        destroy(agent.object());
        frames();
    }
}

TEST_F(NavLinkTest, AStoppedAgentStillWarps) {
    NavAgent& agent = agentAt({-5, 0, 0});
    agent.setStopped(true);
    // Being stopped holds back walking and crossing, not being placed; the target is on the other
    // floor, which needs no path.
    ASSERT_TRUE(agent.warp({4, 0, 2}));
    EXPECT_LT(horizontalGap(agent.transform().position(), {4, 0, 2}), 1e-4f);
}

TEST_F(NavLinkTest, AnAgentTakesTheLinkWhereItsEndNowIs) {
    NavAgent& agent = agentAt({-5, 0, 0});
    agent.autoTraverseOffMeshLink = false;
    ASSERT_TRUE(agent.setDestination({5, 0, 3}));
    frames(10);
    // Moved while the agent is already walking, after its path was found. The crossing it reaches
    // must have the new end, not the one planned with.
    link_->transform().findChild("End")->setPosition({1.2f, 0, 3});
    ASSERT_TRUE(framesUntilOnLink(agent));
    EXPECT_NEAR(agent.currentOffMeshLink().end.z, 3.0f, 0.1f);
}

TEST_F(NavLinkTest, AMovedEndIsUsedByTheNextPath) {
    NavPath before;
    ASSERT_TRUE(computePath({-5, 0, 0}, {5, 0, 3}, kAllNavAreas, before));
    link_->transform().findChild("End")->setPosition({1.2f, 0, 3});
    NavPath after;
    ASSERT_TRUE(computePath({-5, 0, 0}, {5, 0, 3}, kAllNavAreas, after));
    EXPECT_EQ(after.status, NavPathStatus::Complete);
    // The first corner past x = 1 is where the path comes off the link. A path that never gets
    // across gives a zero vector, which the check for z = 3 would reject.
    auto landing = [](const NavPath& path) {
        for (Vec3 corner : path.corners) {
            if (corner.x > 1.0f) return corner;
        }
        return Vec3{};
    };
    EXPECT_NEAR(landing(before).z, 0.0f, 0.1f);
    EXPECT_NEAR(landing(after).z, 3.0f, 0.1f);

    // Disabling takes effect at the next query, like moving an end.
    link_->setEnabled(false);
    computePath({-5, 0, 0}, {5, 0, 3}, kAllNavAreas, after);
    EXPECT_EQ(after.status, NavPathStatus::Partial) << "a disabled link is gone";
}

}  // namespace
