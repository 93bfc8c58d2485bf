/*
 * Checks that physics components take their settings from scene data and from copying. A JSON
 * scene is read, added to the active scene and compared field by field, then a raycast confirms
 * that the physics world uses the same shape. The second test copies an object and asks the world
 * which collider and body stand at the copy's place.
 */
#include <string>

#include "engine/data/SceneFile.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsClasses.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testsupport::EngineTest;

class PhysicsFieldsTest : public EngineTest {};

TEST_F(PhysicsFieldsTest, ScenesSetEveryFieldOfTheCollidersBodiesAndControllers) {
    // Comes before the read, since the scene names its components by class.
    registerPhysicsClasses();
    const std::string text = R"({"objects": [
        {"name": "Crate", "position": [0, 0, 5], "components": [
            {"class": "BoxCollider", "fields": {"size": [2, 2, 2], "center": [0, 1, 0], "isTrigger": true}},
            {"class": "Rigidbody", "fields": {"mass": 3, "useGravity": false, "isKinematic": true, "drag": 0.5,
                                               "angularDrag": 0.25}}]},
        {"name": "Ball", "components": [{"class": "SphereCollider", "fields": {"radius": 2}}]},
        {"name": "Pill", "components": [{"class": "CapsuleCollider", "fields": {"radius": 0.25, "height": 3,
                                                                                 "direction": 2}}]},
        {"name": "Ground", "components": [{"class": "MeshCollider", "fields": {
            "vertices": [[-1, 0, -1], [-1, 0, 1], [1, 0, 1]], "triangles": [0, 1, 2], "convex": false}}]},
        {"name": "Walker", "components": [{"class": "CharacterController", "fields": {
            "height": 1.8, "radius": 0.4, "center": [0, 0.9, 0], "stepOffset": 0.2, "slopeLimit": 30,
            "skinWidth": 0.05, "minMoveDistance": 0.01}}]}]})";
    const SceneFile::Result result = SceneFile::read(text, "physics.scene.json");
    ASSERT_TRUE(result.ok()) << result.error;
    // The read gives back loose roots; the lookups below rely on them having joined the active
    // scene.
    SceneFile::addToActiveScene(result.roots);

    const SceneObject& crate = *findObject("Crate");
    const BoxCollider& box = *crate.getComponent<BoxCollider>();
    EXPECT_EQ(box.size, (Vec3{2, 2, 2}));
    EXPECT_EQ(box.center, (Vec3{0, 1, 0}));
    EXPECT_TRUE(box.isTrigger);
    const Rigidbody& body = *crate.getComponent<Rigidbody>();
    EXPECT_EQ(body.mass, 3.0f);
    EXPECT_FALSE(body.useGravity);
    EXPECT_TRUE(body.isKinematic);
    EXPECT_EQ(body.drag, 0.5f);
    EXPECT_EQ(body.angularDrag, 0.25f);

    EXPECT_EQ(findObject("Ball")->getComponent<SphereCollider>()->radius, 2.0f);
    const CapsuleCollider& pill = *findObject("Pill")->getComponent<CapsuleCollider>();
    EXPECT_EQ(pill.radius, 0.25f);
    EXPECT_EQ(pill.height, 3.0f);
    EXPECT_EQ(pill.direction, 2);
    const MeshCollider& ground = *findObject("Ground")->getComponent<MeshCollider>();
    EXPECT_EQ(ground.vertices->size(), 3u);
    EXPECT_EQ(ground.triangles, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(ground.convex);

    const CharacterController& walker = *findObject("Walker")->getComponent<CharacterController>();
    // Exact comparison works for values such as 1.8 because the field is a float, so both sides
    // round to the same number.
    EXPECT_EQ(walker.height, 1.8f);
    EXPECT_EQ(walker.radius, 0.4f);
    EXPECT_EQ(walker.center, (Vec3{0, 0.9f, 0}));
    EXPECT_EQ(walker.stepOffset, 0.2f);
    EXPECT_EQ(walker.slopeLimit, 30.0f);
    EXPECT_EQ(walker.skinWidth, 0.05f);
    EXPECT_EQ(walker.minMoveDistance, 0.01f);

    // The world holds the shapes as the file made them.
    RayHit hit;
    // The centre offset lifts the box to (0, 1, 5), and half its size of 2 puts the front face at
    // z = 4. The ray starts inside Ball, which has radius 2 around the origin, and a ray doesn't
    // report a shape it starts in. The box is a trigger, which queries see by default.
    ASSERT_TRUE(raycast({0, 1, 0}, {0, 0, 1}, 10.0f, hit, kAllLayers));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_EQ(box.attachedBody(), &body);
}

TEST_F(PhysicsFieldsTest, ACopiedObjectGetsColliderAndBodyOfItsOwn) {
    SceneObject& original = createObject("Crate");
    original.addComponent<BoxCollider>().size = {2, 2, 2};
    original.addComponent<Rigidbody>().isKinematic = true;
    SceneObject& copy = instantiate(original, Vec3{0, 0, 5}, Quat::identity());
    RayHit hit;
    // The original reaches from z = -1 to 1, so a ray going outward from z = 2 can meet the copy
    // alone, whose front face is at 4.
    ASSERT_TRUE(raycast({0, 0, 2}, {0, 0, 1}, 10.0f, hit));
    EXPECT_EQ(hit.collider, copy.getComponent<BoxCollider>());
    // Would fail if the copied collider were still tied to the original's body.
    EXPECT_EQ(hit.collider->attachedBody(), copy.getComponent<Rigidbody>());
    EXPECT_EQ(copy.getComponent<BoxCollider>()->size, (Vec3{2, 2, 2}));
}
