/*
 * Feeds NaN, infinite, zero, negative and out-of-range values to shapes, poses and gravity, and
 * checks the log line and what the physics world does next. Values that can't be used keep a shape
 * out of the world or leave the last good value in place, while sizes of zero or below are
 * replaced by tiny ones. Queries around the origin probe whether a shape got in.
 */
#include <functional>
#include <string>

#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsScenery.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Numbers.h"

using namespace engine;
using physicstest::boxAt;
using physicstest::placed;
using physicstest::sphereAt;
using testsupport::EngineTest;

class PhysicsInputTest : public EngineTest {};
using testsupport::kInf;
using testsupport::kNaN;

namespace {

bool hitAnything() {
    // Two probes: the ray covers the z axis from -10 to 90, and the sphere catches shapes within 3
    // units of the origin that the ray would miss or pass edge-on.
    RayHit hit;
    return raycast({0, 0, -10}, {0, 0, 1}, 100.0f, hit) || !overlapSphere({0, 0, 0}, 3.0f).empty();
}

}  // namespace

TEST_F(PhysicsInputTest, BadShapesAndPosesAreLeftOutOfTheWorldWithALogLine) {
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* logged;
    };
    const Case cases[] = {
        {"NaN box size", [] { boxAt("Bad", {}).size = {kNaN, 1, 1}; }, "non-finite size"},
        {"infinite radius", [] { sphereAt("Bad", {}, kInf); }, "non-finite radius"},
        {"NaN capsule height",
         [] { placed("Bad", {}).addComponent<CapsuleCollider>().height = kNaN; }, "non-finite radius or height"},
        {"NaN centre", [] { boxAt("Bad", {}).center = {0, kNaN, 0}; }, "non-finite centre"},
        {"infinite scale", [] { boxAt("Bad", {}).transform().setLocalScale({1, kInf, 1}); }, "non-finite scale"},
        {"NaN position", [] { boxAt("Bad", {kNaN, 0, 0}); }, "non-finite pose refused"},
        {"infinite rotation",
         [] {
             SceneObject& bad = placed("Bad", {});
             bad.transform().setLocalRotation({kInf, 0, 0, 1});
             bad.addComponent<BoxCollider>();
         },
         "non-finite pose refused"},
        {"NaN vertex",
         [] {
             MeshCollider& mesh = placed("Bad", {}).addComponent<MeshCollider>();
             // One bad vertex out of three is enough to keep the whole mesh out.
             mesh.vertices = {{0, 0, 0}, {kNaN, 1, 0}, {1, 0, 0}};
             mesh.triangles = {0, 1, 2};
         },
         "non-finite vertex"},
        {"triangle index out of range",
         [] {
             MeshCollider& mesh = placed("Bad", {}).addComponent<MeshCollider>();
             mesh.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
             // With three vertices the valid indices are 0 to 2.
             mesh.triangles = {0, 1, 7};
         },
         "triangle index 7 out of range"},
        {"mesh without triangles", [] { placed("Bad", {}).addComponent<MeshCollider>(); }, "mesh without triangles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh engine, so that an earlier shape can't answer the probes.
        resetEngine();
        c.make();
        frames(3);
        EXPECT_TRUE(log().contains(c.logged));
        EXPECT_FALSE(hitAnything());
    }
}

TEST_F(PhysicsInputTest, ABadPoseIsRefusedUntilAGoodOneReturns) {
    BoxCollider& box = boxAt("Box", {0, 0, 0});
    Rigidbody& body = box.object().addComponent<Rigidbody>();
    body.isKinematic = true;
    frames(2);
    box.transform().setPosition({kInf, 0, 0});
    frames(2);
    // Two frames ran with the bad pose, yet it is logged once and not again for each frame.
    EXPECT_EQ(log().count("non-finite pose refused"), 1u);
    EXPECT_TRUE(hitAnything()) << "it keeps its last good pose";
    box.transform().setPosition({0, 0, 0});
    frames(2);
    EXPECT_TRUE(hitAnything());
}

TEST_F(PhysicsInputTest, SizesOfZeroOrBelowAreMadeTiny) {
    BoxCollider& box = boxAt("Flat", {0, 0, 0}, {2, 0, 2});
    RayHit hit;
    // No frame has run: the query itself brings in new shapes. The flattened box has its top
    // almost at y = 0, hence a distance of 5.
    ASSERT_TRUE(raycast({0, 5, 0}, {0, -1, 0}, 10.0f, hit));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
    EXPECT_TRUE(log().contains("box height of 0.000000 made tiny"));
    // A negative radius is treated like zero, not as its absolute value.
    sphereAt("Dot", {0, 0, 5}, -1.0f);
    EXPECT_TRUE(hitAnything());
    EXPECT_TRUE(log().contains("radius of -1.000000 made tiny"));
}

TEST_F(PhysicsInputTest, NonFiniteGravityIsRefused) {
    // One NaN component refuses the whole vector, and the gravity from before stays.
    physics().setGravity({0, kNaN, 0});
    EXPECT_TRUE(log().contains("non-finite gravity refused"));
    EXPECT_EQ(physics().gravity(), (Vec3{0, -9.81f, 0}));
    physics().setGravity({0, -1, 0});
    EXPECT_EQ(physics().gravity(), (Vec3{0, -1, 0}));
}
