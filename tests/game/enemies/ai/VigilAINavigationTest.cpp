/*
 * Checks how a creature plans paths, walks, turns and picks points on a navigation mesh. SetUp()
 * lays a square floor and started() puts a creature on it and runs one frame; tests that need
 * other ground or a new creature per case call restart() and lay the floor again first. MoveTo()
 * is an order to be repeated: each call answers whether the creature has arrived, and the body
 * moves in the frames between calls. The turning functions act within the call itself, so their
 * tests read the yaw without running a frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/data/SceneFile.h"
#include "tests/game/enemies/ai/AICreatures.h"

using aitest::Creature;
using engine::Vec3;
using testsupport::kFrame;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Height is left out, because the body and the point it walks to may differ in y without this
// mattering to arrival.
float horizontalGap(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

float yawOf(const engine::Transform& t) { return t.eulerAngles().y; }

class VigilAINavigationTest : public aitest::AITest {
protected:
    // The base set-up has to come first, and the floor has to be there before any creature is made
    // on it.
    void SetUp() override {
        AITest::SetUp();
        navtest::squareFloor();
    }

    Creature started(const aitest::CreatureSetup& setup = {}) {
        Creature c = creature(setup);
        frames(1);
        return c;
    }

    // Orders a walk every frame until it arrives; the frames it took, or -1.
    static int walk(VigilAI& ai, Vec3 to, const std::string& anim = "", int limit = 640) {
        // The order is given before the frame runs, so a creature already there returns 0. That is
        // why callers test for >= 0 and treat only -1 as failure.
        for (int i = 0; i < limit; ++i) {
            if (ai.MoveTo(to, 2.0f, 10.0f, anim, 0.25f, "front", 0.0f)) return i;
            frames(1);
        }
        return -1;
    }
};

// Gives the same order to a creature standing at its goal twice, first calm and then attacking.
// Clearing the last animation state in between makes an empty currentState mean that the order
// played nothing.
TEST_F(VigilAINavigationTest, AnArrivedOrderNeitherMovesNorAnimatesUnlessItsTargetIsAttacked) {
    Creature c = started();
    ASSERT_GE(walk(*c.ai, {3, 0, 0}), 0);
    const Vec3 there = c.object->transform().position();
    c.ai->animManager->ResetLastState();
    EXPECT_TRUE(c.ai->MoveTo({3, 0, 0}, 2.0f, 10.0f, "Run", 0.25f, "front", 0.0f));
    frames(1);
    EXPECT_EQ(c.object->transform().position(), there);
    EXPECT_EQ(c.ai->animManager->currentState, "") << "nothing was played";

    engine::SceneObject& target = engine::createObject("Target");
    c.ai->enemyToAttack = &target;
    c.ai->isAttacking = true;
    c.ai->lastAnim = "Run";
    c.ai->MoveTo({3, 0, 0}, 2.0f, 10.0f, "Run", 0.25f, "front", 0.0f);
    frames(1);
    EXPECT_EQ(c.ai->animManager->currentState, "Run") << "an attacker always plans and walks";
}

TEST_F(VigilAINavigationTest, ADisabledAgentTakesNoOrder) {
    Creature c = started();
    c.agent->setEnabled(false);
    EXPECT_FALSE(c.ai->MoveTo({3, 0, 0}, 2.0f, 10.0f, "", 0.25f, "front", 0.0f));
    frames(8);
    EXPECT_TRUE(engine::near(c.object->transform().position(), {0, 0, 0}, 0.2f));
}

TEST_F(VigilAINavigationTest, AnUnreachablePointIsSoughtNearOnlyByForwardOrdersAndEverySixthOrder) {
    Creature c = started({.at = {-3, 0, 0}});
    const Vec3 offTheMesh{13, 0, 0};
    EXPECT_FALSE(c.ai->MoveTo(offTheMesh, 2.0f, 10.0f, "", 0.25f, "front", 0.0f));
    EXPECT_FALSE(c.ai->MoveTo(offTheMesh, 2.0f, 10.0f, "", 0.25f, "backwards", 5.0f));
    // Neither order above may search: the first has a reach of 0 and the second does not go
    // forward. The counter therefore still holds its starting value of 5, which is what lets the
    // first forward order with a reach search at once.
    EXPECT_EQ(c.ai->closestPointElapsed, 5);

    std::vector<int> elapsed;
    for (int i = 0; i < 7; ++i) {
        c.ai->MoveTo(offTheMesh, 2.0f, 10.0f, "", 0.25f, "front", 5.0f);
        elapsed.push_back(c.ai->closestPointElapsed);
        frames(1);
    }
    // A search sets the counter to 0 and each later order adds one. Orders two to six only count
    // up to 5, and the seventh searches again.
    EXPECT_EQ(elapsed, (std::vector<int>{0, 1, 2, 3, 4, 5, 0})) << "the first order searches at once";
    EXPECT_GT(c.object->transform().position().x, -2.9f) << "it walks towards the nearest reachable point";
    EXPECT_FALSE(c.ai->MoveTo({40, 0, 0}, 2.0f, 10.0f, "", 0.25f, "front", 5.0f)) << "none within reach";
}

// The corner radius is the agent's radius but at least 0.3, and the arrival radius is twice that:
// 0.2 gives 0.3 and 0.6, while 0.5 gives 0.5 and 1.0.
TEST_F(VigilAINavigationTest, CornersAndArrivalGrowWithTheAgentsRadius) {
    struct Case {
        float radius, corner, arrival;
    };
    for (const Case& c : {Case{0.2f, 0.3f, 0.6f}, Case{0.4f, 0.4f, 0.8f}, Case{0.5f, 0.5f, 1.0f}}) {
        SCOPED_TRACE(c.radius);
        restart();
        navtest::squareFloor();
        Creature creature = started({.radius = c.radius});
        EXPECT_FLOAT_EQ(creature.ai->cornerRadius(), c.corner);
        EXPECT_FLOAT_EQ(creature.ai->arrivalRadius(), c.arrival);
        ASSERT_GE(walk(*creature.ai, {4, 0, 0}), 0);
        const float left = horizontalGap(creature.object->transform().position(), {4, 0, 0});
        EXPECT_LE(left, c.arrival + 1e-3f);
        // At speed 2 one frame covers 2 * kFrame, so a body that stops on the first frame within
        // the radius cannot be deeper inside than that.
        EXPECT_GT(left, c.arrival - 2.0f * kFrame - 1e-3f) << "it stops as soon as it is within";
    }
}

TEST_F(VigilAINavigationTest, ANewMovementAnimationHoldsTheBodyUntilItHasPlayedForAWhile) {
    Creature c = started();
    frames(64);  // the idle has long played its half
    // Returns how many frames pass before the body first moves: 0 when it moves in the very first
    // one, -1 when it stays put for all 200. The goal is the same in every call, so only the
    // animation can make the difference.
    const auto framesStill = [&](const std::string& anim) {
        const Vec3 start = c.object->transform().position();
        for (int i = 0; i < 200; ++i) {
            c.ai->MoveTo({0, 0, 8}, 2.0f, 10.0f, anim, 0.5f, "front", 0.0f);
            frames(1);
            if (horizontalGap(c.object->transform().position(), start) > 1e-4f) return i;
        }
        return -1;
    };
    // A 0.5 s cross-fade into a 1 s walk: the walk itself, not the idle being left, must reach 0.25.
    EXPECT_EQ(framesStill("Walk"), 16);
    EXPECT_EQ(framesStill("Walk"), 0) << "the same animation again does not hold it";
    EXPECT_EQ(framesStill("Run"), 16);
}

TEST_F(VigilAINavigationTest, TurningInPlacePicksItsSideAndItsSpeed) {
    struct Case {
        const char* what;
        Vec3 point;
        float turnSpeed;
        bool facing;
        const char* anim;
        float degreesTurned;
    };
    // A turn covers speed * kFrame of the angle still left. For the point on the right that is 90
    // * 4 / 64, about 5.6 degrees; with speed 0 the waypoints' speed of 2 applies and gives about
    // 2.8.
    const Case cases[] = {
        {"facing within the dot product", {0.2f, 0, 5}, 5.0f, true, "", 0.0f},
        {"straight behind turns left", {0, 0, -5}, 5.0f, false, "TurnLeft", 0.0f},
        {"to the right", {5, 0, 0}, 4.0f, false, "TurnRight", 90.0f * 4.0f * kFrame},
        {"speed 0 takes the waypoints' turn speed", {-5, 0, 0}, 0.0f, false, "TurnLeft", 90.0f * 2.0f * kFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        navtest::squareFloor();
        Creature creature = started();
        creature.ai->animManager->ResetLastState();
        const float before = yawOf(creature.object->transform());
        EXPECT_EQ(creature.ai->TurnTo(c.point, "TurnLeft", "TurnRight", 0.25f, c.turnSpeed, true), c.facing);
        EXPECT_EQ(creature.ai->animManager->currentState, c.anim);
        // Rows with 0 here leave the angle unchecked, including the one straight behind, where
        // only the choice of side is tested.
        if (c.degreesTurned > 0.0f) {
            // Yaw wraps at 360: a left turn of 2.8 degrees from 0 may read as 357.2, and the
            // remainder folds that back to -2.8 before the sign is dropped.
            const float turned = std::fabs(std::remainder(yawOf(creature.object->transform()) - before, 360.0f));
            EXPECT_NEAR(turned, c.degreesTurned, 1e-2f);
        }
    }
}

TEST_F(VigilAINavigationTest, TurningKeepsTheBodyUprightAndEndsOnTheAngleNotItsMirror) {
    Creature c = started();
    // Pitch and roll are set on purpose, since a turn that merely added yaw would keep the body
    // tilted.
    c.object->transform().setEulerAngles({20, -30, 10});
    c.ai->RotateTo({5, 0, 5}, 1.0f);
    const Vec3 up = c.object->transform().up();
    EXPECT_NEAR(up.y, 1.0f, 1e-4f) << "about the vertical only";

    // Facing 30 degrees left of +z, a point 30 degrees right: the mirror yaw must not count as done.
    c.object->transform().setEulerAngles({0, -30, 0});
    // 0.5236 radians is 30 degrees, which puts the point at about (2.5, 0, 4.33).
    const Vec3 point{std::sin(0.5236f) * 5, 0, std::cos(0.5236f) * 5};
    // The yaws -30 and 30 differ only in sign, so a comparison that lost the sign would report the
    // turn as done right here.
    EXPECT_FALSE(c.ai->RotateTo2(point, 0.0f));
    // Counts calls, not engine frames, and hides the frames() helper inside this test. The limit
    // of 500 keeps a turn that never finishes from hanging the run.
    int frames = 0;
    while (!c.ai->RotateTo2(point, 6.5f) && frames < 500) ++frames;
    EXPECT_LT(frames, 500);
    EXPECT_NEAR(yawOf(c.object->transform()), 30.0f, 0.1f);
}

TEST_F(VigilAINavigationTest, ReachabilityRefusesNonFinitePointsAndKeepsTheUnsnappedOne) {
    Creature c = started();
    // Leaves a valid path behind, so that the cases below can tell a path that was kept from one
    // that was cleared.
    ASSERT_TRUE(c.ai->IsPathReachable({3, 0, 3}, false));
    const size_t corners = c.ai->path.corners.size();
    struct Case {
        const char* what;
        Vec3 point;
        bool untouched;
    };
    // The order matters: positive infinity must come first, as it expects the corners of the
    // earlier path, and the cases after it empty that path.
    const Case cases[] = {
        {"positive infinity leaves the path and the flag", {kInf, 0, 0}, true},
        {"NaN", {0, kNaN, 0}, false},
        {"negative infinity", {0, 0, -kInf}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Raised before each case, so a flag that ends up false can only have been lowered by this
        // call.
        c.ai->isPathReachable = true;
        engine::log().clear();
        EXPECT_FALSE(c.ai->IsPathReachable(k.point, true));
        EXPECT_EQ(c.ai->isPathReachable, k.untouched);
        EXPECT_EQ(c.ai->path.corners.size(), k.untouched ? corners : 0u);
        EXPECT_EQ(engine::log().count("error"), 0u) << "refused before any query";
    }
    ASSERT_TRUE(c.ai->IsPathReachable({3, 0.25f, 3}, true));
    // The point is remembered as it was asked for, 0.25 above the floor, and not as the place on
    // the mesh it was matched to.
    EXPECT_EQ(c.ai->lastCalculatedPath, (Vec3{3, 0.25f, 3}));
}

TEST_F(VigilAINavigationTest, ACreatureWithoutLinksNeverPlansAcrossOne) {
    // Drops the square floor from SetUp(), on which the far side could be reached on foot. The two
    // slabs leave a gap from x = -1 to x = 1 that only the link bridges.
    restart();
    navtest::floorSlab(-10, -1, -5, 5);
    navtest::floorSlab(1, 10, -5, 5);
    navtest::linkBetween({-1.2f, 0, 0}, {1.2f, 0, 0});
    Creature c = started({.at = {-5, 0, 0}});
    EXPECT_TRUE(c.ai->IsPathReachable({5, 0, 0}, false));
    c.ai->useOffMeshLinks = false;
    EXPECT_FALSE(c.ai->IsPathReachable({5, 0, 0}, false));
    // What is left of the path must end on the creature's own side of the gap.
    for (const Vec3& corner : c.ai->path.corners) EXPECT_LT(corner.x, 0.0f);
}

TEST_F(VigilAINavigationTest, APointIsSnappedDownOnlyWhenItIsNotOnTheMesh) {
    Creature c = started();
    struct Case {
        const char* what;
        Vec3 point;
        Vec3 snapped;
    };
    // A height of 0.2 still counts as on the mesh, so that point keeps its y, while the one at
    // height 3 drops to 0. With no floor below, the point comes back as it was given.
    const Case cases[] = {
        {"on the mesh", {2, 0.2f, 2}, {2, 0.2f, 2}},
        {"above the floor", {2, 3, 2}, {2, 0, 2}},
        {"over nothing", {30, 3, 30}, {30, 3, 30}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_TRUE(engine::near(c.ai->ValidateYPoint(k.point), k.snapped, 1e-3f));
    }
    const Vec3 refused = c.ai->ValidateYPoint({kNaN, 0, 0});
    // NaN is not equal even to itself, so the returned point cannot be compared with the one
    // passed in.
    EXPECT_TRUE(std::isnan(refused.x));
}

TEST_F(VigilAINavigationTest, RandomPointsStayNearAndAlwaysEnd) {
    Creature c = started();
    c.agent->setHeight(2.0f);
    for (int i = 0; i < 50; ++i) {
        const Vec3 p = c.ai->RandomSpherePoint({1, 0, 1}, -1.0f, true);
        EXPECT_LE(horizontalGap(p, {1, 0, 1}), 4.0f + 2.0f);
        // The zero vector is the answer for failure, as the check after the loop shows, so every
        // draw near the mesh has to differ from it.
        EXPECT_GT(engine::length(p), 0.0f);
    }
    EXPECT_EQ(c.ai->RandomSpherePoint({40, 0, 40}, -1.0f, true), Vec3{}) << "no mesh near: the zero vector";

    c.ai->waypoints.randomizeRadius = 5.0f;
    const Vec3 patrol = c.ai->RandomNavMeshLocation();
    EXPECT_GT(horizontalGap(patrol, c.object->transform().position()), 2.0f * c.agent->radius());
    EXPECT_EQ(c.ai->endDestination, patrol);

    // Every draw lands beside the creature, or on no mesh at all: it ends, at its own position.
    for (float radius : {0.1f, 0.0f}) {
        c.ai->waypoints.randomizeRadius = radius;
        EXPECT_EQ(c.ai->RandomNavMeshLocation(), c.object->transform().position());
    }
    // Draws are made around StartPosition, and no mesh lies within 3 units of this one, so the
    // result falls back to where the creature stands.
    c.ai->StartPosition = {40, 0, 40};
    c.ai->waypoints.randomizeRadius = 3.0f;
    EXPECT_EQ(c.ai->RandomNavMeshLocation(), c.object->transform().position());
}

TEST_F(VigilAINavigationTest, WaypointsWrapWithLoopAndOtherwiseStayOnTheLast) {
    Creature c = started();
    EXPECT_EQ(c.ai->NextWayPoint(), Vec3{}) << "no route";
    c.ai->waypoints.waypoints = {{1, 0, 0}, {2, 0, 0}};
    for (bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "loop" : "no loop");
        c.ai->waypoints.loop = loop;
        // NextWayPoint() advances the index before reading, so -1 makes the first call return
        // entry 0. With two points the index then runs 0, 1, 0, 1 when looping and 0, 1, 1, 1 when
        // not.
        c.ai->waypointIndex = -1;
        std::vector<float> xs;
        for (int i = 0; i < 4; ++i) xs.push_back(c.ai->NextWayPoint().x);
        EXPECT_EQ(xs, loop ? (std::vector<float>{1, 2, 1, 2}) : (std::vector<float>{1, 2, 2, 2}));
    }
    // A rotation entry for an index outside the list reads as none.
    c.ai->waypoints.waypointsRotation = {{0.5f, 0}};
    c.ai->object().transform().setEulerAngles({0, 180, 0});
    c.ai->waypointIndex = 0;
    EXPECT_TRUE(c.ai->CheckWayPointRotation());
    // Index 1 is a real waypoint with no rotation entry, -1 comes before the first and 7 lies past
    // both lists. With no rotation to reach, WayPointTurning() reports the turn as finished, so
    // the creature is not held up there.
    for (int index : {-1, 1, 7}) {
        c.ai->waypointIndex = index;
        EXPECT_FALSE(c.ai->CheckWayPointRotation()) << index;
        EXPECT_TRUE(c.ai->WayPointTurning()) << index;
    }
}

TEST_F(VigilAINavigationTest, RoutesAreMadeUsableWhenTheSceneLoads) {
    const char* scene = R"({"objects": [{"name": "Guard", "position": [2, 0, 3], "components": [
        {"class": "VigilAI", "fields": {"waypoints": {"randomize": false, "waypoints": [[0, 0, 0], [5, 0, 5]],
                                                      "waypointsRotation": [[0.9, -2]]}}}]},
        {"name": "Lost", "position": [1, 0, 1], "components": [
        {"class": "VigilAI", "fields": {"waypoints": {"randomize": false}}}]}]})";
    const engine::SceneFile::Result loaded = engine::SceneFile::read(scene, "Guards.scene.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    engine::SceneFile::addToActiveScene(loaded.roots);

    // No frame has run since loading, so the repaired routes come from the loading itself and not
    // from the creature's first update.
    const VigilAI& guard = *engine::findObject("Guard")->getComponent<VigilAI>();
    EXPECT_EQ(guard.waypoints.waypoints, (std::vector<Vec3>{{2, 0, 3}, {5, 0, 5}})) << "a zero point is the start";
    // Each component is limited to the range -0.5 to 0.5, so (0.9, -2) becomes (0.5, -0.5), and
    // the list is filled up with zeros to match the two waypoints.
    EXPECT_EQ(guard.waypoints.waypointsRotation, (std::vector<engine::Vec2>{{0.5f, -0.5f}, {0, 0}}));
    const VigilAI& lost = *engine::findObject("Lost")->getComponent<VigilAI>();
    EXPECT_EQ(lost.waypoints.waypoints, (std::vector<Vec3>{{1, 0, 1}})) << "an empty route gets one point";

    // The field is called loop, so loops is unknown. Reading has to fail and name it, because a
    // misspelt setting that was skipped would go unnoticed.
    const engine::SceneFile::Result wrong = engine::SceneFile::read(
        R"({"objects": [{"components": [{"class": "VigilAI", "fields": {"waypoints": {"loops": true}}}]}]})",
        "Wrong.scene.json");
    EXPECT_FALSE(wrong.ok());
    EXPECT_NE(wrong.error.find("loops"), std::string::npos) << wrong.error;
}

}  // namespace
