/*
 * Tries levels and settings at and beyond what the mesh builder accepts. The refused ones must
 * leave a running scene without a mesh, a reason that names the culprit and a single log line. A
 * level right at the limits must still bake. The last test calls the tile step directly, since it
 * needs a polygon limit small enough to reach by hand.
 */
#include <recastnavigation/DetourNavMeshBuilder.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/nav/internal/LinkMeshProcess.h"
#include "tests/engine/nav/NavScenery.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using navtest::agentAt;
using navtest::levelBox;
using navtest::squareFloor;

namespace {

class NavBakeLimitsTest : public testsupport::EngineTest {
protected:
    static NavSettings& settings() {
        // The refusal texts quote this object's name, so changing it breaks the expected messages.
        SceneObject& object = createObject("Navigation");
        return object.addComponent<NavSettings>();
    }
};

// build runs as the scene's own builder; refusal is the reason without the scene prefix, which the
// test adds.
struct Case {
    const char* what;
    std::function<void()> build;
    const char* refusal;
};

}  // namespace

TEST_F(NavBakeLimitsTest, ALevelOrSettingBeyondTheLimitsIsRefusedAndTheSceneRunsWithoutAMesh) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // The numbers in the texts follow from the levels. The 900 m tower on a floor 1 m thick makes
    // 901 m, or 9010 cells of 0.1 m. A tile is 48 x 0.2 = 9.6 m wide, so 2000 m need 208.3,
    // rounded up to 209 in each direction, far more than 4096 in total.
    const std::vector<Case> cases = {
        {"a cell size too fine", [] { squareFloor(), settings().cellSize = 0.001f; },
         R"(object "Navigation": NavSettings "cellSize" 0.001 is outside 0.05 to 1 m)"},
        {"an agent radius whose voxel count overflows", [] { squareFloor(), settings().agentRadius = 1e30f; },
         R"(object "Navigation": NavSettings "agentRadius" 1e+30 is outside 0.05 to 5 m)"},
        {"an agent height that is not a number",
         [] { squareFloor(), settings().agentHeight = std::numeric_limits<float>::quiet_NaN(); },
         R"(object "Navigation": NavSettings "agentHeight" nan is outside 0.1 to 10 m)"},
        {"a tile size past a layer's width", [] { squareFloor(), settings().tileSize = 100000; },
         R"(object "Navigation": NavSettings "tileSize" 100000 is outside 8 to 200 voxels)"},
        {"two buildings a million kilometres apart",
         [] {
             levelBox("West", {-1e9f, -0.5f, 0}, {10, 1, 10});
             levelBox("East", {1e9f, -0.5f, 0}, {10, 1, 10});
         },
         R"(the level spans 2e+09 m along x, from object "West" to object "East"; at most 2000 m)"},
        {"a tower too high for its cells", [] { squareFloor(), levelBox("Tower", {0, 450, 0}, {2, 900, 2}); },
         R"(the level is 901 m high, 9010 cells of "cellHeight" 0.1 of the default settings; at most 8191 cells)"},
        {"a crate at infinity", [] { squareFloor(), levelBox("Lost crate", {kInfinity, 0, 0}, {1, 1, 1}); },
         R"(object "Lost crate" has level geometry at a position that is not finite)"},
        {"a 2 km square in tiles of 9.6 m", [] { navtest::floorSlab(-1000, 1000, -1000, 1000); },
         R"(the level needs 209 x 209 tiles of 9.6 m ("tileSize" 48 x "cellSize" 0.2 of the default settings); at most 4096 tiles)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Runs the whole fixture again between cases, so log, scenes and bake count start fresh.
        // The framework's own SetUp and TearDown pair up with the first and last of these.
        testsupport::EngineTest::TearDown();
        testsupport::EngineTest::SetUp();
        scenes().add("Yard", c.build);
        scenes().load("Yard");
        frames(1);
        // The agent and its query come after the refusal, to show that they fail quietly instead
        // of baking or logging again.
        NavAgent& agent = agentAt({0, 0, 0});
        frames(3);
        EXPECT_FALSE(navigation().hasMesh());
        EXPECT_FALSE(agent.setDestination({5, 0, 0}));
        EXPECT_EQ(navigation().bakeCount(), 0);
        const std::string expected = std::string("scene \"Yard\": ") + c.refusal;
        EXPECT_EQ(navigation().whyNoMesh(), expected);
        EXPECT_EQ(log().count("navigation: " + expected + "; the scene runs without a navigation mesh"), 1u)
            << "logged once, not at every query";
    }
}

TEST_F(NavBakeLimitsTest, ALevelAtTheLimitsBakes) {
    // Exactly the 2000 m allowed along x. The settings below sit at the ends of their ranges:
    // largest cell, smallest tile, smallest radius, greatest height. Tiles of 8 m give about 250 x
    // 2, well below the tile limit.
    navtest::floorSlab(-1000, 1000, -5, 5);
    NavSettings& s = settings();
    s.cellSize = 1.0f;
    s.tileSize = 8;
    s.agentRadius = 0.05f;
    s.agentHeight = 10.0f;
    NavPath path;
    // No scene is loaded here; the query itself brings about the bake.
    ASSERT_TRUE(computePath({-990, 0, 0}, {990, 0, 0}, kAllNavAreas, path)) << navigation().whyNoMesh();
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    EXPECT_EQ(navigation().whyNoMesh(), "");
}

TEST_F(NavBakeLimitsTest, ATileWithMorePolygonsThanItsIdsHoldIsNotBuilt) {
    nav::LinkMeshProcess process;
    process.setPolygonLimit(4);
    // The link starts inside the tile, which spans 0 to 4 in x and z, and ends outside at x = 9.
    // It counts for the tile it starts in.
    process.setLinks({nav::MeshLink{{1, 0, 1}, {9, 0, 1}}});
    unsigned char areas[8] = {};
    unsigned short flags[8] = {};
    dtNavMeshCreateParams params{};
    params.bmin[0] = params.bmin[2] = 0.0f;
    params.bmax[0] = params.bmax[2] = 4.0f;
    params.polyCount = 4;  // and the link that starts in the tile
    // Four polygons and one link make 5, one over the limit of 4. The tile is emptied and the
    // total is handed out by takeOverfull.
    process.process(&params, areas, flags);
    EXPECT_EQ(params.polyCount, 0) << "Detour builds nothing for a tile of no polygons";
    EXPECT_EQ(process.takeOverfull(), 5);

    // Three and the link make 4, which just fits, so the count is left alone and nothing is
    // reported.
    params.polyCount = 3;
    process.process(&params, areas, flags);
    EXPECT_EQ(params.polyCount, 3);
    EXPECT_EQ(process.takeOverfull(), 0);
}
