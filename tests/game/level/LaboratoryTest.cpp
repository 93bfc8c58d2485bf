/*
 * Checks the built laboratory by its object tree and by rays cast down onto its colliders. rooms()
 * and childNamed() walk the tree to count rooms and read their kinds, while down() finds the
 * height and the collider beneath a point. Names, tags and layers are tested along with heights,
 * since rooms, stairs and lockers are recognised by them.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "tests/game/GameSceneTest.h"

namespace {

constexpr const char* kLaboratory = "Prefabs/Level/Laboratory";

// The laboratory's level on its own, its first frame run.
class LaboratoryTest : public testsupport::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        ASSERT_NE(engine::resources().loadCopy(kLaboratory), nullptr);
        frames(1);
    }

    // The rooms of both floors: the objects whose child "Shell" holds their floor.
    static std::vector<engine::Transform*> rooms() {
        // A child without a "Shell", such as a prop or a light, is passed over. A missing floor is
        // skipped too, so it shows up as too few rooms.
        std::vector<engine::Transform*> found;
        for (const char* floorName : {"UpperFloor", "LowerFloor"}) {
            engine::SceneObject* floor = engine::findObject(floorName);
            if (floor == nullptr) continue;
            for (engine::Transform* child : floor->transform().children()) {
                for (engine::Transform* part : child->children()) {
                    if (part->object().name() == "Shell") found.push_back(child);
                }
            }
        }
        return found;
    }
    // Looks at direct children only and returns the first match, or null when there is none.
    static engine::Transform* childNamed(const engine::Transform& parent, std::string_view name) {
        for (engine::Transform* child : parent.children()) {
            if (child->object().name() == name) return child;
        }
        return nullptr;
    }
    // The ray must start inside the storey it is meant for: from y = 4 it meets the lower floor at
    // 2, while from above 8 the upper floor could stop it first.
    static engine::RayHit down(engine::Vec3 from) {
        engine::RayHit hit;
        EXPECT_TRUE(engine::raycast(from, engine::Vec3{0, -1, 0}, 20.0f, hit)) << from.x << " " << from.z;
        return hit;
    }
};

}  // namespace

TEST_F(LaboratoryTest, TwoFloorsHoldAtLeastTwentyFourRoomsOfTheFourKinds) {
    std::map<std::string, int> kinds;
    const std::vector<engine::Transform*> found = rooms();
    for (engine::Transform* room : found) {
        // The inner lookup cannot be null, because rooms() lists only children that have a
        // "Shell".
        engine::Transform* floor = childNamed(*childNamed(*room, "Shell"), "Floor");
        ASSERT_NE(floor, nullptr) << room->object().name();
        // A room's kind is told by the name of its floor's material.
        const std::string& material = floor->object().getComponent<engine::MeshRenderer>()->sharedMaterial.name;
        ++kinds[material];
        EXPECT_NE(childNamed(*room, "Sign"), nullptr) << room->object().name();
    }
    EXPECT_GE(found.size(), 24u);
    for (const char* kind : {"SecurityFloor", "MedicineFloor", "FitnessFloor", "CommonFloor"}) {
        // Four of each kind make 16, so the other rooms of the 24 may be of any kind. A kind that
        // is absent reads as 0 from the map and fails here.
        EXPECT_GE(kinds[kind], 4) << kind;
    }
}

// The heights the player's rig is held to: the lift's floor comes down to the upper floor at 8, the
// lower floor lies at 2, and the stairs between them are "Stairs" colliders under a "_0" parent.
TEST_F(LaboratoryTest, TheFloorsAndTheStairsLieAtTheirHeights) {
    const engine::RayHit liftFoot = down({88, 9, -80});
    EXPECT_NEAR(liftFoot.point.y, 8.0f, 0.01f);
    EXPECT_EQ(liftFoot.collider->object().tag(), "Ground");

    const engine::RayHit lower = down({100, 4, -36});
    EXPECT_NEAR(lower.point.y, 2.0f, 0.01f);

    // The middle of each of the two stairs, where the ramp is halfway between 2 and 8.
    for (const engine::Vec3 middle : {engine::Vec3{140, 7, -63}, engine::Vec3{36, 7, -27}}) {
        const engine::RayHit ramp = down(middle);
        EXPECT_NEAR(ramp.point.y, 5.0f, 0.05f);
        EXPECT_EQ(ramp.collider->object().name(), "Stairs");
        EXPECT_NE(ramp.collider->object().transform().parent()->object().name().find("_0"), std::string::npos);
        EXPECT_EQ(ramp.collider->object().layer(), engine::Layers::find("Level"));
    }
}

TEST_F(LaboratoryTest, LockersStandOnTheFloorOfTheirRoomTaggedForTheRays) {
    const std::vector<engine::SceneObject*> lockers = engine::findObjectsWithTag("Locker");
    // 24 rooms with two lockers each make 48.
    ASSERT_GE(lockers.size(), 48u);  // a large and a small one in every room
    for (engine::SceneObject* locker : lockers) {
        ASSERT_NE(locker->getComponent<engine::Collider>(), nullptr);
        const engine::Vec3 foot = locker->transform().position();
        // Starts 5 cm above the locker's foot, because a ray that began level with the floor could
        // miss it.
        const engine::RayHit floor = down(foot + engine::Vec3{0, 0.05f, 0});
        // The tag shows that the ray met the floor and not a prop beneath the locker.
        EXPECT_EQ(floor.collider->object().tag(), "Ground") << locker->transform().parent()->parent()->object().name();
        EXPECT_NEAR(floor.point.y, foot.y, 0.01f);
    }
}
