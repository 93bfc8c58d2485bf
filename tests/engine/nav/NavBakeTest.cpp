/*
 * Checks when the mesh is baked, how much of it is baked again after a change, and what settings,
 * area costs and scene files do to it. The tests change the level and then ask for a path or a
 * sample, and that query brings the mesh up to date. bakeCount counts whole bakes and tilesBaked
 * adds up single tiles, so together they show whether work was reused.
 */
#include "engine/EngineClasses.h"
#include "engine/core/ClassInfo.h"
#include "engine/data/SceneFile.h"
#include "tests/engine/nav/NavScenery.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using navtest::levelBox;
using navtest::squareFloor;
using testsupport::EngineTest;

namespace {

class NavBakeTest : public EngineTest {};

TEST_F(NavBakeTest, TheSceneBakesAtLoadAndAReloadUsesTheCache) {
    scenes().add("Yard", [] {
        squareFloor();
        levelBox("Crate", {0, 1, 0}, {2, 2, 2});
    });
    // A different floor, so that it cannot share the Yard's mesh.
    scenes().add("Court", [] { levelBox("Floor", {0, -0.5f, 0}, {30, 1, 30}); });
    scenes().load("Yard");
    frames();
    EXPECT_EQ(navigation().bakeCount(), 1) << "baked at the end of the loading frame";

    scenes().reloadActive();
    frames();
    EXPECT_EQ(navigation().bakeCount(), 1);
    NavPath path;
    ASSERT_TRUE(computePath({-5, 0, 0}, {5, 0, 0}, kAllNavAreas, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    EXPECT_GE(path.corners.size(), 3u) << "the reused mesh still has the crate's hole";

    scenes().load("Court");
    frames();
    EXPECT_EQ(navigation().bakeCount(), 2);
    // Going back to the Yard costs no bake, so the cache holds more than the latest level.
    scenes().load("Yard");
    frames();
    EXPECT_EQ(navigation().bakeCount(), 2);
}

// A crate in the middle of a floor of 3.2 m tiles lies (with the tiles' borders) in four of them.
TEST_F(NavBakeTest, SwitchingOneStaticObjectBakesOnlyTheTilesItLiesIn) {
    // 16 voxels of the default 0.2 m make the 3.2 m tiles.
    createObject("Navigation").addComponent<NavSettings>().tileSize = 16;
    squareFloor();
    SceneObject& crate = levelBox("Crate", {0, 1, 0}, {2, 2, 2});
    NavPath path;
    // Uses EXPECT because ASSERT needs a function that returns nothing. The count tells whether
    // the crate is in the way: 2 corners are a straight line, 3 or more go round it.
    const auto cornersAcross = [&path] {
        EXPECT_TRUE(computePath({-5, 0, 0.2f}, {5, 0, 0.2f}, kAllNavAreas, path));
        EXPECT_EQ(path.status, NavPathStatus::Complete);
        return path.corners.size();
    };
    EXPECT_GE(cornersAcross(), 3u);
    const int tiles = navigation().tilesBaked();
    // A grid of 7 x 7 tiles covers the floor.
    EXPECT_EQ(tiles, 49);

    crate.setActive(false);
    EXPECT_EQ(cornersAcross(), 2u);
    // The query after the switch bakes the four tiles again, and switching back costs four more.
    // bakeCount stays at 1, since single tiles do not count as a bake.
    EXPECT_EQ(navigation().tilesBaked(), tiles + 4);
    crate.setActive(true);
    EXPECT_GE(cornersAcross(), 3u);
    EXPECT_EQ(navigation().tilesBaked(), tiles + 8);
    EXPECT_EQ(navigation().bakeCount(), 1);
}

TEST_F(NavBakeTest, SettingsShapeTheMesh) {
    squareFloor();
    NavHit near;
    // The point lies beyond the floor, so the nearest mesh position marks its edge. This query
    // also makes the first bake, with the default settings.
    ASSERT_TRUE(samplePosition({12, 0, 0}, 3.0f, kAllNavAreas, near));

    SceneObject& settingsObject = createObject("Navigation");
    NavSettings& settings = settingsObject.addComponent<NavSettings>();
    settings.agentRadius = 1.5f;
    // Switching the component off and on after the field is written makes the next query bake with
    // it. All these changes together cost one bake, as the count of 2 shows.
    settings.setEnabled(false);
    settings.setEnabled(true);
    NavHit far;
    // Searches 4 m instead of 3, because the wider agent's mesh ends farther from the point.
    ASSERT_TRUE(samplePosition({12, 0, 0}, 4.0f, kAllNavAreas, far));
    EXPECT_NEAR(near.position.x - far.position.x, 1.0f, 0.25f) << "a wider agent keeps a metre more from the edge";
    EXPECT_EQ(navigation().bakeCount(), 2);
}

TEST_F(NavBakeTest, AreaCostsSteerPathsAroundCostlyGround) {
    squareFloor();
    levelBox("Mud", {0, 0.02f, -2}, {4, 0.04f, 16}, kNavJump);  // across the floor but for z > 6
    // Set explicitly so that the first path is found with mud as cheap as plain floor.
    navigation().setAreaCost(kNavJump, 1.0f);
    NavPath cheap;
    computePath({-5, 0, 0}, {5, 0, 0}, kAllNavAreas, cheap);
    // Straight on now costs about 6 + 4 x 20 = 86. The way round past z = 6 is roughly 6.7 + 4 +
    // 6.7 = 17.4 m at cost 1, so it wins, though it is some 7 m longer.
    navigation().setAreaCost(kNavJump, 20.0f);
    NavPath dear;
    computePath({-5, 0, 0}, {5, 0, 0}, kAllNavAreas, dear);
    EXPECT_EQ(dear.status, NavPathStatus::Complete);
    EXPECT_GT(dear.length(), cheap.length() + 5.0f) << "it walks round the mud rather than through it";
}

TEST_F(NavBakeTest, ComponentsAreKnownByName) {
    // Registration has to come before the lookups, which go by class name.
    registerEngineClasses();
    for (const char* name : {"NavAgent", "NavLink", "NavObstacle", "NavSettings", "NavStatic"}) {
        const ClassInfo* info = ClassRegistry::instance().find(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_TRUE(info->create) << name;
    }
    EXPECT_NE(ClassRegistry::instance().find("NavAgent")->findField("stoppingDistance"), nullptr);
}

TEST_F(NavBakeTest, ASceneFileSetsUpTheLevelItsLinkAndItsAgent) {
    registerEngineClasses();
    // The boxes are 9 m wide around x = -5.5 and 5.5, so the floors end at x = -1 and 1 with their
    // tops at y = 0. Only the link joins them.
    const char* text = R"({
      "format": "vaultmere-scene-1",
      "objects": [
        { "name": "West", "position": [-5.5, -0.5, 0], "components": [
            { "class": "BoxCollider", "fields": { "size": [9, 1, 10] } },
            { "class": "NavStatic", "fields": { "area": 0 } } ] },
        { "name": "East", "position": [5.5, -0.5, 0], "components": [
            { "class": "BoxCollider", "fields": { "size": [9, 1, 10] } }, { "class": "NavStatic" } ] },
        { "name": "Settings", "components": [
            { "class": "NavSettings", "fields": { "agentRadius": 0.4, "areaCosts": [1, 1, 3] } } ] },
        { "name": "Jump", "components": [ { "class": "NavLink", "fields": { "bidirectional": false } } ],
          "children": [ { "name": "Start", "position": [-1.2, 0, 0] }, { "name": "End", "position": [1.2, 0, 0] } ] },
        { "name": "Runner", "position": [-5, 0, 0], "components": [
            { "class": "NavAgent", "fields": { "speed": 2, "autoTraverseOffMeshLink": false, "areaMask": 5 } } ] },
        { "name": "Post", "position": [-5, 1, 3], "components": [
            { "class": "NavObstacle", "fields": { "shape": 1, "radius": 0.5 } } ] }
      ]
    })";
    const SceneFile::Result result = SceneFile::read(text, "nav.scene.json");
    ASSERT_TRUE(result.ok()) << result.error;
    SceneFile::addToActiveScene(result.roots);
    NavAgent* agent = findObject("Runner")->getComponent<NavAgent>();
    ASSERT_TRUE(agent->setDestination({5, 0, 0}));
    // areaMask 5 has bits 0 and 2 set: the floor's area 0 and the link's area. Without bit 2 the
    // path would end at the gap.
    EXPECT_EQ(agent->pathStatus(), NavPathStatus::Complete);
    // The third entry of areaCosts, index 2, is the cost of kNavJump.
    EXPECT_EQ(navigation().areaCost(kNavJump), 3.0f);
    EXPECT_EQ(agent->areaMask(), 5u);
    NavHit hit;
    // The search range of 0.2 m is smaller than the post's 0.5 m radius, so no mesh beside the
    // hole can answer.
    EXPECT_FALSE(samplePosition({-5, 0, 3}, 0.2f, kAllNavAreas, hit)) << "the post carves";
    NavPath back;
    computePath({5, 0, 0}, {-5, 0, 0}, kAllNavAreas, back);
    EXPECT_EQ(back.status, NavPathStatus::Partial) << "the link is one-way";
}

}  // namespace
