/*
 * Runs the navigation queries against small scenes of boxes and slabs whose answers can be worked
 * out by hand. Each test builds its scene first and then asks for paths, nearest points, edges,
 * random points or an OBJ export. The expected positions allow for the mesh stopping about 0.6 m
 * short of edges and walls, the agent's radius, and for heights being accurate only to a voxel.
 * The last tests cover failures, where the returned text or the log has to name the cause.
 */
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/nav/NavScenery.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Numbers.h"

using namespace engine;
using navtest::floorSlab;
using navtest::levelBox;
using navtest::levelQuad;
using navtest::squareFloor;
using testsupport::EngineTest;
using testsupport::horizontalGap;
using testsupport::kInf;
using testsupport::kNaN;

namespace {

class NavQueryTest : public EngineTest {};

TEST_F(NavQueryTest, PathAroundAWallTurnsAtItsEnd) {
    squareFloor();
    levelBox("Wall", {0, 1, -2}, {1, 2, 16});  // from z = -10 to z = 6
    NavPath path;
    ASSERT_TRUE(computePath({-5, 0, 0}, {5, 0, 0}, kAllNavAreas, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_LT(horizontalGap(path.corners.front(), {-5, 0, 0}), 0.05f);
    EXPECT_LT(horizontalGap(path.corners.back(), {5, 0, 0}), 0.05f);
    // Skips the first and last corners, which are the end points. Writing i + 1 < size() rather
    // than i < size() - 1 keeps the unsigned count from wrapping on an empty path.
    for (size_t i = 1; i + 1 < path.corners.size(); ++i) {
        EXPECT_GT(path.corners[i].z, 6.0f) << "every turn lies past the wall's end";
    }
    // The shortest line past the wall's end at z = 6 would be 2 * hypot(5, 6), about 15.6 m,
    // against 10 m straight through. The agent's margin makes the real path longer still.
    EXPECT_GT(path.length(), 2.0f * std::hypot(5.0f, 6.0f));
}

TEST_F(NavQueryTest, PathStatusFollowsReach) {
    floorSlab(-10, -1, -5, 5);
    floorSlab(1, 10, -5, 5);                        // an island beyond a 2 m gap
    levelBox("Platform", {0, 0.5f, 8}, {4, 1, 4});  // 1 m high: no step up onto it
    struct Case {
        const char* name;
        Vec3 to;
        NavPathStatus status;
    } cases[] = {
        {"same floor", {-3, 0, 3}, NavPathStatus::Complete},
        {"across the gap", {5, 0, 0}, NavPathStatus::Partial},
        {"on the raised platform", {0, 1, 8}, NavPathStatus::Partial},
        {"far off the mesh", {0, 0, 40}, NavPathStatus::Invalid},
    };
    for (const Case& c : cases) {
        NavPath path;
        // A partial path counts as success: the call returns true and fills in corners. Only
        // Invalid gives false, and then the corners stay empty.
        EXPECT_EQ(computePath({-5, 0, 0}, c.to, kAllNavAreas, path), c.status != NavPathStatus::Invalid) << c.name;
        EXPECT_EQ(path.status, c.status) << c.name;
        EXPECT_EQ(path.corners.empty(), c.status == NavPathStatus::Invalid) << c.name;
    }
    NavPath partial;
    computePath({-5, 0, 0}, {5, 0, 0}, kAllNavAreas, partial);
    EXPECT_LT(partial.corners.back().x, -1.0f) << "a partial path ends at the nearest reachable point";
}

TEST_F(NavQueryTest, RampLeadsOntoThePlatform) {
    squareFloor();
    levelBox("Platform", {6, 0.5f, 0}, {4, 1, 4});  // top at y = 1, x from 4 to 8
    NavPath blocked;
    computePath({-5, 0, 0}, {6, 1, 0}, kAllNavAreas, blocked);
    EXPECT_EQ(blocked.status, NavPathStatus::Partial);

    // Rises 1 m over 4.05 m, about 14 degrees, and overlaps the platform's edge at x = 4 by 5 cm
    // so that no gap is left. It is added after the first query has built a mesh without it, so
    // the second path also depends on the mesh being rebuilt.
    levelQuad("Ramp", {0, 0, -1.5f}, {0, 0, 1.5f}, {4.05f, 1, 1.5f}, {4.05f, 1, -1.5f});
    NavPath path;
    ASSERT_TRUE(computePath({-5, 0, 0}, {6, 1, 0}, kAllNavAreas, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    EXPECT_NEAR(path.corners.back().y, 1.0f, 0.15f);
}

TEST_F(NavQueryTest, AreaMaskExcludesGeometryOfOtherAreas) {
    // The mask has one bit per area number, so an area is admitted by 1u << area. The area is
    // changed before the first query, while no mesh has been built from the floor yet.
    squareFloor().getComponent<NavStatic>()->area = kNavJump;
    NavPath path;
    EXPECT_FALSE(computePath({-5, 0, 0}, {5, 0, 0}, kWalkableOnly, path));
    EXPECT_TRUE(computePath({-5, 0, 0}, {5, 0, 0}, 1u << kNavJump, path));
}

TEST_F(NavQueryTest, NotWalkableGeometryBlocksWithoutAMesh) {
    for (int area : {kNavWalkable, kNavNotWalkable}) {
        resetEngine();
        squareFloor();
        levelBox("Crate", {0, 0.25f, 0}, {2, 0.5f, 2}, area);
        NavHit hit;
        // The crate's top is at 0.5, just under the sample point, and its 2 m square leaves a 0.8
        // m patch of mesh once the margin is taken off. Without that patch the nearest mesh is the
        // floor about 1.6 m to the side, still within the 3 m reach, so both cases hit and only
        // the place differs.
        ASSERT_TRUE(samplePosition({0, 0.6f, 0}, 3.0f, kAllNavAreas, hit)) << area;
        const bool onTop = horizontalGap(hit.position, {0, 0, 0}) < 0.1f && hit.position.y > 0.4f;
        EXPECT_EQ(onTop, area == kNavWalkable) << area;
    }
}

TEST_F(NavQueryTest, SamplingFindsTheNearestPointWithinTheDistance) {
    squareFloor();
    NavHit hit;
    ASSERT_TRUE(samplePosition({2, 0.5f, 3}, 1.0f, kAllNavAreas, hit));
    EXPECT_NEAR(hit.position.x, 2.0f, 1e-3f);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.15f) << "within a voxel of the surface";
    EXPECT_NEAR(hit.position.z, 3.0f, 1e-3f);
    EXPECT_NEAR(hit.distance, 0.5f, 0.15f);
    EXPECT_EQ(hit.area, kNavWalkable);

    // The surface is 0.5 m below the point, out of reach at 0.3 m. The same hit is reused to show
    // that a failed sample clears the flag left by the successful one.
    EXPECT_FALSE(samplePosition({2, 0.5f, 3}, 0.3f, kAllNavAreas, hit));
    EXPECT_FALSE(hit.hit);
    EXPECT_FALSE(samplePosition({12, 0, 0}, 2.0f, kAllNavAreas, hit)) << "the mesh ends 0.6 m inside the floor's edge";
    // The mesh ends near x = 9.4, which is 2.6 m from the point: too far for the 2 m search above,
    // near enough for this one.
    ASSERT_TRUE(samplePosition({12, 0, 0}, 3.0f, kAllNavAreas, hit));
    EXPECT_NEAR(hit.position.x, 9.3f, 0.2f) << "the floor's edge less the agent radius";
}

TEST_F(NavQueryTest, NearestEdgeHasTheWallsNormal) {
    squareFloor();
    levelBox("Crate", {0, 1, 0}, {2, 2, 2});
    // Normals point from the edge towards the walkable side. At (9.1, 8) the edge near x = 9.4 is
    // 0.3 m away and the one near z = 9.4 is 1.4 m away, so the x edge wins. At the crate's corner
    // the tolerance of 0.35 accepts directions from about 21 to 69 degrees, since the outline
    // there need not be a clean diagonal.
    struct Case {
        const char* name;
        Vec3 point;
        Vec3 normal;
        float tolerance;
    } cases[] = {
        {"floor edge", {8, 0, 0}, {-1, 0, 0}, 0.01f},
        {"nearer of two walls at the floor's corner", {9.1f, 0, 8}, {-1, 0, 0}, 0.01f},
        {"side of the crate", {0, 0, 3}, {0, 0, 1}, 0.01f},
        {"beyond the crate's corner", {2.5f, 0, 2.5f}, {0.7071f, 0, 0.7071f}, 0.35f},
    };
    for (const Case& c : cases) {
        NavHit hit;
        ASSERT_TRUE(findClosestEdge(c.point, kAllNavAreas, hit)) << c.name;
        EXPECT_NEAR(hit.normal.x, c.normal.x, c.tolerance) << c.name;
        EXPECT_EQ(hit.normal.y, 0.0f) << c.name;
        EXPECT_NEAR(hit.normal.z, c.normal.z, c.tolerance) << c.name;
        EXPECT_NEAR(length(hit.normal), 1.0f, 1e-4f) << c.name;
        EXPECT_NEAR(hit.distance, horizontalGap(hit.position, c.point), 1e-3f) << c.name;

        // From a point on the edge the offset to the edge is zero and gives no direction, so the
        // normal has to come from the edge itself. It must still agree with the first one to
        // within about 18 degrees.
        NavHit onEdge;
        ASSERT_TRUE(findClosestEdge(hit.position, kAllNavAreas, onEdge)) << c.name << ": from the edge itself";
        EXPECT_NEAR(onEdge.distance, 0.0f, 1e-3f) << c.name;
        EXPECT_NEAR(dot(onEdge.normal, hit.normal), 1.0f, 0.05f) << c.name;
    }
    NavHit side;
    findClosestEdge({0, 0, 3}, kAllNavAreas, side);
    EXPECT_NEAR(side.position.z, 1.6f, 0.15f) << "the crate's hole, grown by the agent radius";
    EXPECT_NEAR(side.distance, 1.4f, 0.15f);
}

TEST_F(NavQueryTest, RandomPointsLieOnTheMeshWithinTheRadius) {
    squareFloor();
    // A fixed seed makes the 20 points the same on every run, so a failure can be repeated.
    randomSource().setSeed(7);
    for (int i = 0; i < 20; ++i) {
        Vec3 point;
        ASSERT_TRUE(randomPoint({3, 0, 3}, 2.0f, kAllNavAreas, point));
        EXPECT_LE(horizontalGap(point, {3, 0, 3}), 2.0f);
        NavHit hit;
        EXPECT_TRUE(samplePosition(point, 0.05f, kAllNavAreas, hit));
    }
}

TEST_F(NavQueryTest, NoMeshWithoutStaticGeometry) {
    // A collider without a NavStatic component does not count as level geometry. hasMesh() is
    // asked after the queries, so they must not have left an empty mesh behind.
    createObject("Loose").addComponent<BoxCollider>();
    NavPath path;
    NavHit hit;
    EXPECT_FALSE(computePath({0, 0, 0}, {1, 0, 0}, kAllNavAreas, path));
    EXPECT_FALSE(samplePosition({0, 0, 0}, 5.0f, kAllNavAreas, hit));
    EXPECT_FALSE(navigation().hasMesh());
}

TEST_F(NavQueryTest, ExportsTheMeshAsObj) {
    squareFloor();
    const std::filesystem::path file = dataFolder() / "nav.obj";
    ASSERT_EQ(writeNavMeshObj(file), "");
    std::ifstream in(file);
    std::string line;
    int vertices = 0, faces = 0;
    while (std::getline(in, line)) {
        // rfind with position 0 tests only the start of the line, and the space in the prefix
        // keeps out other OBJ records such as "vn". Each comparison adds 0 or 1.
        vertices += line.rfind("v ", 0) == 0;
        faces += line.rfind("f ", 0) == 0;
    }
    EXPECT_GE(vertices, 4);
    EXPECT_GE(faces, 1);
    EXPECT_EQ(writeNavMeshObj(dataFolder() / "missing" / "nav.obj"),
              "cannot write " + (dataFolder() / "missing" / "nav.obj").string() + ": No such file or directory");
}

TEST_F(NavQueryTest, AnExportThatFailsSaysWhy) {
    EXPECT_EQ(writeNavMeshObj(dataFolder() / "nav.obj"), "no navigation mesh: the scene has no navigation-static geometry");
    levelBox("Wall", {0, 1, 0}, {1, 2, 1}, kNavNotWalkable);
    // The export above has already looked at the scene, so the change is announced before the next
    // one. The wall is static geometry but not walkable, which gives a different message from an
    // empty scene.
    navigation().markGeometryChanged();
    EXPECT_EQ(writeNavMeshObj(dataFolder() / "nav.obj"),
              "no navigation mesh: nothing in the level's static geometry is walkable for the agent");
    squareFloor();
    navigation().markGeometryChanged();
    EXPECT_EQ(writeNavMeshObj(dataFolder()), "cannot write " + dataFolder().string() + ": Is a directory");
    // On Linux this device opens normally and fails only when data is written, so the export has
    // to check its writes as well as the opening of the file.
    EXPECT_EQ(writeNavMeshObj("/dev/full"), "cannot write /dev/full: No space left on device");
}

TEST_F(NavQueryTest, NonFiniteArgumentsAreRefusedWithALogLine) {
    squareFloor();
    NavPath path;
    NavHit hit;
    Vec3 point;
    // The lambdas write into the locals above by reference, so the table must not outlive them. A
    // floor exists, so a false result cannot be put down to a missing mesh.
    const std::vector<std::pair<const char*, std::function<bool()>>> calls = {
        {"path from NaN",
         [&] {
             return computePath({kNaN, 0, 0}, {1, 0, 0}, kAllNavAreas, path);
         }},
        {"path to infinity",
         [&] {
             return computePath({0, 0, 0}, {kInf, 0, 0}, kAllNavAreas, path);
         }},
        {"sample NaN point",
         [&] {
             return samplePosition({0, kNaN, 0}, 1.0f, kAllNavAreas, hit);
         }},
        {"sample infinite distance",
         [&] {
             return samplePosition({0, 0, 0}, kInf, kAllNavAreas, hit);
         }},
        {"edge from -infinity",
         [&] {
             return findClosestEdge({0, 0, -kInf}, kAllNavAreas, hit);
         }},
        {"random NaN radius",
         [&] {
             return randomPoint({0, 0, 0}, kNaN, kAllNavAreas, point);
         }},
    };
    for (const auto& [name, call] : calls) {
        // Cleared before each call so that the count of one belongs to that call alone.
        log().clear();
        EXPECT_FALSE(call()) << name;
        EXPECT_EQ(log().count("non-finite argument refused"), 1u) << name;
    }
}

}  // namespace
