/*
 * Tests the scene queries: rays, sphere casts, overlaps, bounds and closest points. A table of
 * shapes with hand-worked distances and normals drives two tests, one hitting the shapes from
 * outside and one starting inside them. Others cover masks, triggers, the order of results, reused
 * result lists and refused arguments. A changed position or enabled state is seen by the next
 * query without a frame, whereas tests that change the layer or size of a collider already queried
 * run a frame before asking again.
 */
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsScenery.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathExpect.h"
#include "tests/support/Numbers.h"

using namespace engine;
using physicstest::boxAt;
using physicstest::placed;
using physicstest::sphereAt;
using testsupport::EngineTest;

class PhysicsQueryTest : public EngineTest {};
using testsupport::kInf;
using testsupport::kNaN;

namespace {

// A closed cube of triangles facing outward.
MeshCollider& cubeMeshAt(const std::string& name, Vec3 position, float half) {
    MeshCollider& mesh = placed(name, position).addComponent<MeshCollider>();
    std::vector<Vec3> vertices;
    // The bits of i choose the signs of x, y and z: i = 5 is binary 101 and gives (half, -half,
    // half).
    for (int i = 0; i < 8; ++i) vertices.push_back({i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half});
    std::vector<int> triangles;
    // Corners go around the rim of each face, so the diagonal from q[0] to q[2] splits it into two
    // triangles. The winding differs between faces; the loop evens it out.
    const int quads[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& q : quads) {
        for (const auto& t : {std::array<int, 3>{q[0], q[1], q[2]}, std::array<int, 3>{q[0], q[2], q[3]}}) {
            const Vec3 a = vertices[t[0]], b = vertices[t[1]], c = vertices[t[2]];
            // The cross product is the triangle's normal, and a + b + c points from the cube's
            // centre toward the triangle, so a positive product means outward. For 0, 1, 3 with
            // half = 1 the normal is (0, 0, 4), the sum (1, -1, -3) and the product -12, so the
            // last two corners swap to give 0, 3, 1.
            const bool outward = dot(cross(b - a, c - a), a + b + c) > 0.0f;
            triangles.insert(triangles.end(), {t[0], outward ? t[1] : t[2], outward ? t[2] : t[1]});
        }
    }
    mesh.vertices = vertices;
    mesh.triangles = triangles;
    return mesh;
}

// A square of two triangles in the object's XY plane, facing -Z.
MeshCollider& quadAt(const std::string& name, Vec3 position) {
    MeshCollider& mesh = placed(name, position).addComponent<MeshCollider>();
    mesh.vertices = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    // Both triangles wind the same way. For 0, 1, 2 cross(b - a, c - a) is (0, 0, -4), so a ray
    // going along +Z meets the front.
    mesh.triangles = {0, 1, 2, 0, 2, 3};
    return mesh;
}

// The height is measured from end to end, caps included, and direction picks the axis: 0 for x, 1
// for y, 2 for z. The radius stays at its default of 0.5.
Collider& capsuleAt(Vec3 position, float height, int direction) {
    CapsuleCollider& capsule = placed("Shape", position).addComponent<CapsuleCollider>();
    capsule.height = height;
    capsule.direction = direction;
    return capsule;
}

std::vector<std::string> namesOf(const std::vector<RayHit>& hits) {
    std::vector<std::string> names;
    for (const RayHit& hit : hits) names.push_back(hit.collider->object().name());
    return names;
}

// make is a function rather than a collider because the shape has to be built after the engine
// reset of each case. direction has length 1, so distance is in world units.
struct ShapeCase {
    const char* shape;
    std::function<Collider&()> make;
    Vec3 origin;
    Vec3 direction;
    float distance;
    Vec3 normal;
};

const std::vector<ShapeCase>& shapeCases() {
    // The sphere of radius 1 is met at height 0.6, where its surface is 0.8 in front of the
    // centre: 5 - 0.8 = 4.2. The capsule of height 3 has its upper cap centred at height 1, so a
    // ray at 1.2 passes 0.2 above that and the surface lies sqrt(0.25 - 0.04) = sqrt(0.21) in
    // front.
    static const std::vector<ShapeCase> cases = {
        {"box", [] () -> Collider& { return boxAt("Shape", {0, 0, 5}, {2, 2, 2}); }, {0, 0, 0}, {0, 0, 1}, 4.0f, {0, 0, -1}},
        {"turned long box",
         [] () -> Collider& {
             // The turn lays the length of 4 along z, so the front face is at 5 - 2 = 3; unturned
             // it would be at 4.5.
             BoxCollider& box = boxAt("Shape", {0, 0, 5}, {4, 1, 1});
             box.transform().setEulerAngles({0, 90, 0});
             return box;
         },
         {0, 0, 0}, {0, 0, 1}, 3.0f, {0, 0, -1}},
        {"sphere", [] () -> Collider& { return sphereAt("Shape", {0, 0, 5}, 1.0f); }, {0, 0.6f, 0}, {0, 0, 1}, 4.2f, {0, 0.6f, -0.8f}},
        {"scaled sphere",
         [] () -> Collider& {
             SphereCollider& sphere = sphereAt("Shape", {0, 0, 5}, 0.5f);
             sphere.transform().setLocalScale({2, 2, 2});
             return sphere;
         },
         {0, 0.6f, 0}, {0, 0, 1}, 4.2f, {0, 0.6f, -0.8f}},
        {"capsule end", [] () -> Collider& { return capsuleAt({0, 0, 5}, 3.0f, 1); }, {0, 1.2f, 0}, {0, 0, 1},
         5.0f - std::sqrt(0.21f), {0, 0.4f, -std::sqrt(0.21f) / 0.5f}},
        {"capsule along z", [] () -> Collider& { return capsuleAt({0, 0, 5}, 3.0f, 2); }, {0, 0, 0}, {0, 0, 1}, 3.5f, {0, 0, -1}},
        {"capsule along x side", [] () -> Collider& { return capsuleAt({0, 0, 5}, 3.0f, 0); }, {0.8f, 3, 5}, {0, -1, 0}, 2.5f, {0, 1, 0}},
        {"mesh quad", [] () -> Collider& { return quadAt("Shape", {0, 0, 5}); }, {0.5f, 0.2f, 0}, {0, 0, 1}, 5.0f, {0, 0, -1}},
        {"mesh cube", [] () -> Collider& { return cubeMeshAt("Shape", {0, 0, 5}, 1.0f); }, {0, 0, 0}, {0, 0, 1}, 4.0f, {0, 0, -1}},
    };
    return cases;
}

}  // namespace

TEST_F(PhysicsQueryTest, RaysMeetEachShapeAtItsSurface) {
    for (const ShapeCase& c : shapeCases()) {
        SCOPED_TRACE(c.shape);
        resetEngine();
        Collider& shape = c.make();
        RayHit hit;
        // The direction is three times unit length, yet the distance has to come back in world
        // units.
        ASSERT_TRUE(raycast(c.origin, c.direction * 3.0f, 100.0f, hit));
        EXPECT_EQ(hit.collider, &shape);
        EXPECT_EQ(hit.colliderRef.get(), &shape);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_TRUE(near(hit.normal, normalized(c.normal), 1e-3f));
        EXPECT_TRUE(near(hit.point, c.origin + c.direction * c.distance, 1e-4f));
        EXPECT_FALSE(raycast(c.origin, c.direction, c.distance - 0.01f, hit)) << "beyond the reach of the ray";
    }
}

TEST_F(PhysicsQueryTest, ARayFromInsideAShapeSeesOnlyWhatLiesBeyond) {
    for (const ShapeCase& c : shapeCases()) {
        SCOPED_TRACE(c.shape);
        resetEngine();
        const Collider& shape = c.make();
        // The shapes stand at z = 5 and the wall's front face is at 9.5, so the expected distance
        // is 4.5. For the flat quad this point lies on the surface itself, which is not reported
        // either.
        const Vec3 inside = shape.transform().position();
        BoxCollider& wall = boxAt("Wall", {0, 0, 10}, {20, 20, 1});
        RayHit hit;
        ASSERT_TRUE(raycast(inside, {0, 0, 1}, 100.0f, hit));
        EXPECT_EQ(hit.collider, &wall);
        EXPECT_NEAR(hit.distance, 9.5f - inside.z, 1e-4f);
        EXPECT_EQ(namesOf(raycastAll(inside, {0, 0, 1}, 100.0f)), std::vector<std::string>{"Wall"});
    }
}

TEST_F(PhysicsQueryTest, RaysSeeOnlyTheLayersInTheirMask) {
    Layers::setName(8, "Enemy");
    BoxCollider& near = boxAt("Near", {0, 0, 3});
    near.object().setLayer(8);
    BoxCollider& far = boxAt("Far", {0, 0, 6});
    RayHit hit;
    ASSERT_TRUE(raycast({}, {0, 0, 1}, 50.0f, hit, Layers::mask({"Enemy"})));
    EXPECT_EQ(hit.collider, &near);
    ASSERT_TRUE(raycast({}, {0, 0, 1}, 50.0f, hit, kAllLayers & ~(1u << 8)));
    EXPECT_EQ(hit.collider, &far);
    EXPECT_FALSE(raycast({}, {0, 0, 1}, 50.0f, hit, 1u << 3));

    far.object().setLayer(3);
    frames(1);
    EXPECT_TRUE(raycast({}, {0, 0, 1}, 50.0f, hit, 1u << 3)) << "a changed layer counts from the next frame";
}

TEST_F(PhysicsQueryTest, QueriesSeeTriggersUnlessToldToIgnoreThem) {
    BoxCollider& trigger = boxAt("Trigger", {0, 0, 3});
    trigger.isTrigger = true;
    BoxCollider& solid = boxAt("Solid", {0, 0, 6});
    RayHit hit;
    ASSERT_TRUE(raycast({}, {0, 0, 1}, 50.0f, hit));
    EXPECT_EQ(hit.collider, &trigger);
    ASSERT_TRUE(raycast({}, {0, 0, 1}, 50.0f, hit, kAllLayers, TriggerHits::Ignore));
    EXPECT_EQ(hit.collider, &solid);
    EXPECT_EQ(raycastAll({}, {0, 0, 1}, 50.0f, kAllLayers, TriggerHits::Ignore).size(), 1u);
    EXPECT_EQ(overlapSphere({0, 0, 3}, 0.2f).size(), 1u);
    EXPECT_TRUE(overlapSphere({0, 0, 3}, 0.2f, kAllLayers, TriggerHits::Ignore).empty());
}

TEST_F(PhysicsQueryTest, RaycastAllReportsEachColliderOnceNearestFirst) {
    boxAt("Six", {0, 0, 6});
    boxAt("Two", {0, 0, 2});
    // The ray runs through the cube's centre, so it meets the diagonal shared by two triangles of
    // the near face and then the far face, and still counts as one hit.
    cubeMeshAt("MeshFour", {0, 0, 4}, 0.5f);
    const std::vector<RayHit> hits = raycastAll({}, {0, 0, 1}, 50.0f);
    EXPECT_EQ(namesOf(hits), (std::vector<std::string>{"Two", "MeshFour", "Six"}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NEAR(hits[0].distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hits[1].distance, 3.5f, 1e-4f);
    EXPECT_NEAR(hits[2].distance, 5.5f, 1e-4f);
    EXPECT_EQ(namesOf(raycastAll({}, {0, 0, 1}, 4.0f)), (std::vector<std::string>{"Two", "MeshFour"}));
}

TEST_F(PhysicsQueryTest, OverlapsListEachColliderOnceWhateverItsObjectCarries) {
    SceneObject& cluster = placed("Cluster", {0, 0, 0});
    cluster.addComponent<BoxCollider>();
    cluster.addComponent<SphereCollider>().radius = 0.7f;
    cluster.addComponent<CapsuleCollider>();
    SceneObject& body = placed("Body", {3, 0, 0});
    body.addComponent<Rigidbody>().isKinematic = true;
    body.addComponent<BoxCollider>();
    body.addComponent<SphereCollider>().center = {0, 1, 0};
    SceneObject& part = placed("Part", {3, -1, 0});
    part.transform().setParent(&body.transform());
    part.addComponent<SphereCollider>();
    boxAt("Away", {20, 0, 0});

    struct Case {
        const char* where;
        std::vector<Collider*> found;
        size_t expected;
    };
    // The queries run while the table is built. Box extents are half sizes: the box at height 0.95
    // reaches from 0.85 to 1.05, above the cluster's box (0.5) and sphere (0.7), which leaves the
    // capsule. The last one spans x from -0.5 to 3.5 and meets three shapes on each side.
    const Case cases[] = {
        {"sphere over the cluster", overlapSphere({0, 0, 0}, 0.5f), 3},
        {"box over the top of the cluster", overlapBox({0, 0.95f, 0}, {0.1f, 0.1f, 0.1f}), 1},
        {"sphere over the body", overlapSphere({3, 0, 0}, 2.0f), 3},
        {"box beside everything", overlapBox({0, 0, 10}, {1, 1, 1}), 0},
        {"box over both", overlapBox({1.5f, 0, 0}, {2, 1, 1}), 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(c.found.size(), c.expected);
        // Strictly rising serials show the order and also that no collider is listed twice.
        for (size_t i = 1; i < c.found.size(); ++i) EXPECT_LT(c.found[i - 1]->serial(), c.found[i]->serial());
    }
}

// The lists a caller keeps are filled afresh each time, with what the returning forms give.
TEST_F(PhysicsQueryTest, QueriesIntoTheCallersListsClearThemAndFindTheSame) {
    boxAt("Near", {0, 0, 2});
    boxAt("Far", {0, 0, 6});
    // Starts with five blank entries, which would show up if the query added to the list instead
    // of replacing it.
    std::vector<RayHit> hits(5);
    raycastAll({}, {0, 0, 1}, 50.0f, hits);
    EXPECT_EQ(namesOf(hits), namesOf(raycastAll({}, {0, 0, 1}, 50.0f)));
    // Near begins at z = 1.5 and Far at 5.5, so a reach of 3 gets to Near alone.
    sphereCastAll({}, 0.25f, {0, 0, 1}, 3.0f, hits);
    EXPECT_EQ(namesOf(hits), (std::vector<std::string>{"Near"}));
    std::vector<Collider*> found(3);
    overlapSphere({0, 0, 6}, 1.0f, found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->object().name(), "Far");
    overlapBox({0, 0, 4}, {0.5f, 0.5f, 3}, Quat::identity(), found);
    EXPECT_EQ(found.size(), 2u);
    // Finding nothing has to empty the list too, not leave the last results in it.
    overlapSphere({0, 0, 20}, 1.0f, found);
    EXPECT_TRUE(found.empty());
}

TEST_F(PhysicsQueryTest, ASphereCastReportsWhatItStartsInAtDistanceZero) {
    BoxCollider& start = boxAt("Start", {0, 0, 0});
    BoxCollider& wall = boxAt("Wall", {0, 0, 5});
    const std::vector<RayHit> hits = sphereCastAll({0, 0, 0}, 0.5f, {0, 0, 2}, 10.0f);
    ASSERT_EQ(hits.size(), 2u);
    // A shape overlapped at the start has no point of entry: it comes first, with distance 0, a
    // zero point and a normal against the cast direction.
    EXPECT_EQ(hits[0].collider, &start);
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[0].point, Vec3::zero());
    EXPECT_TRUE(near(hits[0].normal, {0, 0, -1}));
    EXPECT_EQ(hits[1].collider, &wall);
    // The distance is how far the sphere's centre travels until it touches, 4.5 - 0.5 = 4, while
    // the contact point is on the wall's face at 4.5.
    EXPECT_NEAR(hits[1].distance, 4.0f, 2e-3f);
    EXPECT_TRUE(near(hits[1].normal, {0, 0, -1}, 1e-2f));
    EXPECT_NEAR(hits[1].point.z, 4.5f, 2e-3f);
    EXPECT_EQ(sphereCastAll({0, 3, 0}, 0.5f, {0, 0, 1}, 10.0f).size(), 0u);
}

TEST_F(PhysicsQueryTest, DisabledAndInactiveCollidersAreNeverHit) {
    BoxCollider& box = boxAt("Box", {0, 0, 3});
    RayHit hit;
    ASSERT_TRUE(raycast({}, {0, 0, 1}, 10.0f, hit));
    // No frame runs in this test: disabling and deactivating must count for the very next query,
    // and so must their reversal.
    box.setEnabled(false);
    EXPECT_FALSE(raycast({}, {0, 0, 1}, 10.0f, hit));
    EXPECT_TRUE(overlapSphere({0, 0, 3}, 1.0f).empty());
    box.setEnabled(true);
    box.object().setActive(false);
    EXPECT_FALSE(raycast({}, {0, 0, 1}, 10.0f, hit));
    EXPECT_TRUE(sphereCastAll({}, 0.2f, {0, 0, 1}, 10.0f).empty());
    box.object().setActive(true);
    EXPECT_TRUE(raycast({}, {0, 0, 1}, 10.0f, hit));
}

TEST_F(PhysicsQueryTest, QueriesFollowCollidersThatWereMovedOrChanged) {
    BoxCollider& box = boxAt("Box", {0, 0, 3});
    RayHit hit;
    box.transform().setPosition({0, 0, 7});
    ASSERT_TRUE(raycast({}, {0, 0, 1}, 20.0f, hit));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-4f);

    SceneObject& holder = placed("Holder", {0, 0, 0});
    box.transform().setParent(&holder.transform());
    // Moving the parent alone shifts the box to z = 5, which puts its front face at 4.5.
    holder.transform().setPosition({0, 0, -2});
    ASSERT_TRUE(raycast({}, {0, 0, 1}, 20.0f, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f) << "moved with its parent";

    frames(1);
    box.size = {1, 1, 3};
    frames(1);
    ASSERT_TRUE(raycast({}, {0, 0, 1}, 20.0f, hit));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f) << "a changed size counts from the next frame";
}

TEST_F(PhysicsQueryTest, BoundsAndClosestPointsFollowTheShape) {
    BoxCollider& box = boxAt("Box", {1, 2, 3}, {2, 4, 6});
    EXPECT_TRUE(near(box.bounds().center, {1, 2, 3}));
    EXPECT_TRUE(near(box.bounds().extents, {1, 2, 3}));
    EXPECT_TRUE(near(box.closestPoint({10, 2, 3}), {2, 2, 3}));
    EXPECT_TRUE(near(box.closestPoint({1.5f, 2, 3}), {1.5f, 2, 3}));

    // A quarter turn about z swaps the x and y extents, from (1, 2, 3) to (2, 1, 3), so the top
    // drops from y = 4 to 3.
    box.transform().setEulerAngles({0, 0, 90});
    EXPECT_TRUE(near(box.bounds().extents, {2, 1, 3}, 1e-4f));
    EXPECT_TRUE(near(box.closestPoint({1, 10, 3}), {1, 3, 3}, 1e-4f));

    SphereCollider& sphere = sphereAt("Sphere", {0, 10, 0}, 1.0f);
    sphere.center = {0, 1, 0};
    EXPECT_TRUE(near(sphere.closestPoint({0, 20, 0}), {0, 12, 0}, 1e-4f));
    EXPECT_TRUE(near(sphere.bounds().center, {0, 11, 0}));

    Collider& capsule = capsuleAt({-5, 0, 0}, 4.0f, 1);
    // At height 1 the point is beside the straight part, which runs from -1.5 to 1.5, so the
    // answer is one radius from the axis. The tip is at half the height, 2.
    EXPECT_TRUE(near(capsule.closestPoint({-3, 1, 0}), {-4.5f, 1, 0}, 1e-4f));
    EXPECT_TRUE(near(capsule.closestPoint({-5, 9, 0}), {-5, 2, 0}, 1e-4f));
    EXPECT_TRUE(near(capsule.bounds().extents, {0.5f, 2, 0.5f}, 1e-4f));

    box.setEnabled(false);
    EXPECT_EQ(box.bounds().extents, Vec3::zero());
}

TEST_F(PhysicsQueryTest, RaysOfNoLengthOrNonFiniteArgumentsFindNothing) {
    boxAt("Box", {0, 0, 3});
    RayHit hit;
    EXPECT_FALSE(raycast({}, {0, 0, 0}, 10.0f, hit));
    EXPECT_FALSE(raycast({}, {0, 0, 1}, 0.0f, hit));
    EXPECT_TRUE(raycastAll({}, {0, 0, 0}, 10.0f).empty());
    EXPECT_TRUE(sphereCastAll({}, 0.2f, {0, 0, 0}, 10.0f).empty());
    EXPECT_FALSE(log().contains("non-finite")) << "a zero direction is no error";

    struct Case {
        const char* what;
        std::function<bool()> query;  // true when it found something
    };
    const Case cases[] = {
        {"NaN origin", [&] { return raycast({kNaN, 0, 0}, {0, 0, 1}, 10.0f, hit); }},
        {"infinite direction", [&] { return raycast({}, {0, 0, kInf}, 10.0f, hit); }},
        {"NaN distance", [&] { return !raycastAll({}, {0, 0, 1}, kNaN).empty(); }},
        {"NaN radius", [&] { return !sphereCastAll({}, kNaN, {0, 0, 1}, 10.0f).empty(); }},
        {"infinite centre", [&] { return !overlapSphere({0, 0, kInf}, 1.0f).empty(); }},
        {"NaN extents", [&] { return !overlapBox({0, 0, 3}, {kNaN, 1, 1}).empty(); }},
        {"NaN rotation", [&] { return !overlapBox({0, 0, 3}, {1, 1, 1}, {kNaN, 0, 0, 1}).empty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases expect the same message, so the log is emptied to make each one produce its
        // own.
        log().clear();
        EXPECT_FALSE(c.query());
        EXPECT_TRUE(log().contains("non-finite argument refused"));
    }
    // Infinity is refused in a direction or a centre but accepted as a distance, where NaN is
    // refused.
    EXPECT_TRUE(raycast({}, {0, 0, 1}, kInf, hit)) << "an infinite reach has no limit";
}
