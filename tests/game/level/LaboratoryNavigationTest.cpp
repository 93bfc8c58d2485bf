/*
 * Bakes the navigation mesh of the laboratory alone and asks it for paths and nearby points: what
 * creatures can reach, what they must not stand on and where they may jump. Expected places are
 * partly read from the level, through the rooms' lights, and partly fixed coordinates on its two
 * floors, at heights 8 and 2. Queries with kWalkableOnly leave out the jumps that kAllNavAreas
 * allows, and comparing the two shows which way a path took. The last of the shared checks reads
 * the mesh back from an exported OBJ file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/nav/Navigation.h"
#include "engine/nav/NavigationSystem.h"
#include "tests/game/GameSceneTest.h"

namespace {

// The laboratory's level on its own, its mesh baked at the end of the loading frame.
class LaboratoryNavigationTest : public testsupport::GameSceneTest {
protected:
    // The assertions are fatal, and gtest skips a test's body after a fatal failure in SetUp, so
    // no query runs without a mesh. The frame must run before the mesh is asked for.
    void SetUp() override {
        GameSceneTest::SetUp();
        ASSERT_NE(engine::resources().loadCopy("Prefabs/Level/Laboratory"), nullptr);
        frames(1);
        ASSERT_TRUE(engine::navigation().hasMesh()) << engine::navigation().whyNoMesh();
    }

    // The floor point below each room's light, with the room's name.
    static std::vector<std::pair<std::string, engine::Vec3>> roomMiddles() {
        std::vector<std::pair<std::string, engine::Vec3>> middles;
        for (const char* floorName : {"UpperFloor", "LowerFloor"}) {
            for (engine::Transform* room : engine::findObject(floorName)->transform().children()) {
                for (engine::Transform* part : room->children()) {
                    if (part->object().name() != "Light") continue;
                    const engine::Vec3 light = part->position();
                    // The light hangs above the floor, so it gives only x and z; the height is
                    // that of the room's own origin. A room without a light adds no point, which
                    // the minimum count in the test would show.
                    middles.emplace_back(room->object().name(), engine::Vec3{light.x, room->position().y, light.z});
                }
            }
        }
        return middles;
    }
};

const engine::Vec3 kLiftFloor{88, 8, -80};

}  // namespace

TEST_F(LaboratoryNavigationTest, TheMeshReachesEveryRoomOfBothFloorsFromTheLiftsFloor) {
    const auto middles = roomMiddles();
    // Keeps the loop below from passing on an empty or short list.
    ASSERT_GE(middles.size(), 24u);
    int lower = 0;
    for (const auto& [name, middle] : middles) {
        engine::NavPath path;
        ASSERT_TRUE(engine::computePath(kLiftFloor, middle, engine::kWalkableOnly, path)) << name;
        EXPECT_EQ(path.status, engine::NavPathStatus::Complete) << name;
        // The floors are 6 m apart, so a path that ended on the wrong one would miss this by far.
        EXPECT_NEAR(path.corners.back().y, middle.y, 0.3f) << name;
        // 5 is the middle between the floors at 2 and 8.
        if (middle.y < 5) ++lower;
    }
    EXPECT_GE(lower, 12);
}

// Nothing walks in the shaft above the lift's foot, on the roof or on top of the lockers.
TEST_F(LaboratoryNavigationTest, TheShaftTheRoofAndThePropsAreNotWalked) {
    engine::NavHit hit;
    EXPECT_FALSE(engine::samplePosition({88, 19.6f, -80}, 1.0f, engine::kAllNavAreas, hit));
    EXPECT_FALSE(engine::samplePosition({60, 11.3f, -50}, 1.0f, engine::kAllNavAreas, hit));
    // A point that must be found, next to those that must not. The ramp passes height 5 here, 0.2
    // below the sample and within its 0.5 radius.
    EXPECT_TRUE(engine::samplePosition({140, 5.2f, -63}, 0.5f, engine::kWalkableOnly, hit)) << "the ramp is walked";
    EXPECT_NEAR(hit.position.y, 5.0f, 0.3f);
}

TEST_F(LaboratoryNavigationTest, TheExportedMeshSpansBothFloorsWithinTheLevel) {
    const std::filesystem::path file = dataFolder() / "laboratory.obj";
    ASSERT_EQ(engine::writeNavMeshObj(file), "");
    std::ifstream in(file);
    std::string line;
    // Starts inside out, so the first vertex replaces both corners.
    engine::Vec3 low{1e9f, 1e9f, 1e9f};
    engine::Vec3 high{-1e9f, -1e9f, -1e9f};
    int vertices = 0;
    while (std::getline(in, line)) {
        // An OBJ vertex line is "v x y z"; the space in the prefix keeps out "vn" and "vt" lines.
        if (line.rfind("v ", 0) != 0) continue;
        std::istringstream words(line.substr(2));
        engine::Vec3 v;
        words >> v.x >> v.y >> v.z;
        low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
        high = {std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)};
        ++vertices;
    }
    ASSERT_GT(vertices, 0);
    EXPECT_NEAR(low.y, 2.0f, 0.3f);   // the lower floor
    EXPECT_NEAR(high.y, 8.0f, 0.3f);  // the upper floor
    EXPECT_GT(low.x, 28.0f);
    EXPECT_LT(high.x, 148.0f);
    EXPECT_GT(low.z, -84.0f);
    EXPECT_LT(high.z, -4.0f);
    // The bounds above leave 148 - 28 = 120 m in x and 84 - 4 = 80 m in z. Requiring 110 and 70 of
    // them shows that the mesh fills the level and does not merely lie inside it.
    EXPECT_GT(high.x - low.x, 110.0f);
    EXPECT_GT(high.z - low.z, 70.0f);
}

// From the upper floor beside the stairwell's far end a creature jumps down instead of taking the stairs.
TEST_F(LaboratoryNavigationTest, CreaturesJumpDownIntoTheStairwellButWalkBackUpTheStairs) {
    const engine::Vec3 above{147, 8, -61};
    const engine::Vec3 below{147, 2, -61};
    engine::NavPath down;
    ASSERT_TRUE(engine::computePath(above, below, engine::kAllNavAreas, down));
    EXPECT_EQ(down.status, engine::NavPathStatus::Complete);
    // The drop itself is 6 m, so under 12 leaves no room for the way round by the stairs.
    EXPECT_LT(down.length(), 12.0f);
    engine::NavPath up;
    // Same areas, ends swapped: the long way back shows that the jump leads down only.
    ASSERT_TRUE(engine::computePath(below, above, engine::kAllNavAreas, up));
    EXPECT_EQ(up.status, engine::NavPathStatus::Complete);
    EXPECT_GT(up.length(), 20.0f);  // round by the stairs
    engine::NavPath walking;
    // The same descent without jumps takes the long way, so the short path did rely on one.
    ASSERT_TRUE(engine::computePath(above, below, engine::kWalkableOnly, walking));
    EXPECT_GT(walking.length(), 20.0f);
}
