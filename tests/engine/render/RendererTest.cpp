/*
 * Checks how renderers choose the material they draw with and how they work out their world-space
 * boxes. Mesh boxes come from a local box put through the transform, skinned ones from the root
 * bone while there is one, and line and trail boxes from their points widened by the line's width.
 * The trail test depends on exact frame counts, since points are laid and dropped as frames pass.
 * Bounds itself is tested last, on plain values.
 */
#include <cmath>

#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathExpect.h"

using namespace engine;
using testsupport::EngineTest;

class RendererTest : public EngineTest {};

TEST_F(RendererTest, ARendererGetsItsOwnMaterialOnFirstUse) {
    MeshRenderer& renderer = createObject("Box").addComponent<MeshRenderer>();
    renderer.sharedMaterial.name = "Stone";
    renderer.sharedMaterial.color = Color::gray();
    EXPECT_FALSE(renderer.hasOwnMaterial());
    EXPECT_EQ(renderer.drawnMaterial().color, Color::gray());

    // The first call to material() gives the renderer its own material, starting as a copy of the
    // shared one: the name "Stone" carries over, and the red written here does not reach
    // sharedMaterial.
    renderer.material().color = Color::red();
    EXPECT_TRUE(renderer.hasOwnMaterial());
    EXPECT_EQ(renderer.material().name, "Stone");
    EXPECT_EQ(renderer.sharedMaterial.color, Color::gray());
    EXPECT_EQ(renderer.drawnMaterial().color, Color::red());

    // From now on the shared one no longer shows.
    renderer.sharedMaterial.color = Color::blue();
    EXPECT_EQ(renderer.material().color, Color::red());
    EXPECT_EQ(renderer.drawnMaterial().renderQueue, Material::kDefaultRenderQueue);

    // A copied object takes the own material's values along but not the material itself, so
    // painting the copy green leaves the source red.
    SceneObject& copy = instantiate(renderer.object());
    EXPECT_EQ(copy.getComponent<MeshRenderer>()->drawnMaterial().color, Color::red());
    copy.getComponent<MeshRenderer>()->material().color = Color::green();
    EXPECT_EQ(renderer.material().color, Color::red());
}

TEST_F(RendererTest, AMeshBoxFollowsPositionScaleAndRotation) {
    // A unit cube turned 45 degrees about y reaches 0.5 * cos 45 + 0.5 * sin 45, about 0.707,
    // along x and z.
    const float half45 = std::sqrt(0.5f);
    struct Case {
        const char* name;
        Vec3 position;
        Vec3 euler;
        Vec3 scale;
        Vec3 boundsCenter;
        Vec3 boundsSize;
        Vec3 expectedCenter;
        Vec3 expectedExtents;
    };
    // The world box is the smallest axis-aligned one around the scaled, then turned, local box.
    // For "offset box turned", the centre (0, 0, 1) swings to (1, 0, 0) and the extents (1, 1, 2)
    // become (2, 1, 1). For "mirrored", the centre is 5 + -2 * 1 = 3, and the extent uses the
    // scale's absolute value, 2 * 0.5 = 1.
    const Case cases[] = {
        {"unit cube", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0.5f, 0.5f, 0.5f}},
        {"moved and scaled", {1, 2, 3}, {0, 0, 0}, {2, 4, 6}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {1, 2, 3}},
        {"stretched then turned", {0, 0, 0}, {0, 90, 0}, {2, 1, 1}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0.5f, 0.5f, 1}},
        {"turned 45 degrees", {0, 0, 0}, {0, 45, 0}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {half45, 0.5f, half45}},
        {"offset box turned", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0, 1}, {2, 2, 4}, {1, 0, 0}, {2, 1, 1}},
        {"mirrored", {5, 0, 0}, {0, 0, 0}, {-2, 1, 1}, {1, 0, 0}, {1, 1, 1}, {3, 0, 0}, {1, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& o = createObject(c.name);
        o.transform().setPosition(c.position);
        o.transform().setEulerAngles(c.euler);
        o.transform().setLocalScale(c.scale);
        MeshRenderer& renderer = o.addComponent<MeshRenderer>();
        renderer.boundsCenter = c.boundsCenter;
        renderer.boundsSize = c.boundsSize;
        const Bounds box = renderer.bounds();
        EXPECT_TRUE(near(box.center, c.expectedCenter));
        EXPECT_TRUE(near(box.extents, c.expectedExtents));
    }
}

TEST_F(RendererTest, AChildBoxTakesItsParentsScale) {
    SceneObject& parent = createObject("Parent");
    parent.transform().setLocalScale({2, 2, 2});
    parent.transform().setPosition({0, 10, 0});
    SceneObject& child = createObject("Child");
    child.transform().setParent(&parent.transform(), false);
    child.transform().setLocalEulerAngles({0, 90, 0});
    child.transform().setLocalScale({1, 1, 3});
    // The child's extents (0.5, 0.5, 1.5) turn into (1.5, 0.5, 0.5), and the parent's scale of 2
    // then gives (3, 1, 1).
    const Bounds box = child.addComponent<MeshRenderer>().bounds();
    EXPECT_TRUE(near(box.center, {0, 10, 0}));
    EXPECT_TRUE(near(box.extents, {3, 1, 1}));
}

TEST_F(RendererTest, ASkinnedBoxFollowsItsRootBone) {
    SceneObject& body = createObject("Body");
    body.transform().setPosition({1, 0, 0});
    SkinnedMeshRenderer& skin = body.addComponent<SkinnedMeshRenderer>();
    skin.boundsSize = {1, 2, 1};
    EXPECT_TRUE(near(skin.bounds().center, {1, 0, 0}));

    SceneObject& hips = createObject("Hips");
    hips.transform().setPosition({1, 5, 8});
    hips.transform().setEulerAngles({0, 0, 90});
    // From here the bone's transform replaces the body's: extents (0.5, 1, 0.5) turned 90 degrees
    // about z give (1, 0.5, 0.5).
    skin.rootBone = hips.transform();
    EXPECT_TRUE(near(skin.bounds().center, {1, 5, 8}));
    EXPECT_TRUE(near(skin.bounds().extents, {1, 0.5f, 0.5f}));

    destroy(hips);
    // Once the destroyed bone is gone, the box falls back to the body's own transform.
    frames(1);
    EXPECT_TRUE(near(skin.bounds().center, {1, 0, 0}));
}

TEST_F(RendererTest, ALineBoxHoldsEveryPointWidened) {
    SceneObject& o = createObject("Wire");
    o.transform().setPosition({10, 0, 0});
    LineRenderer& line = o.addComponent<LineRenderer>();
    // With no points the box sits at the object's position.
    EXPECT_TRUE(near(line.bounds().center, {10, 0, 0}));

    line.positions = {{0, 0, 0}, {4, 2, 0}, {2, -2, 6}};
    line.width = 0.5f;
    // Half the width goes on every side: the lowest y is -2, so the box starts at -2 - 0.25 =
    // -2.25. The object's x of 10 plays no part while the points are in world space.
    EXPECT_TRUE(near(line.bounds().min(), {-0.25f, -2.25f, -0.25f}));
    EXPECT_TRUE(near(line.bounds().max(), {4.25f, 2.25f, 6.25f}));

    line.useWorldSpace = false;
    EXPECT_TRUE(near(line.bounds().min(), {9.75f, -2.25f, -0.25f}));

    // Only existing indices 0 to 2 are accepted; setPosition does not grow the list. This one
    // lowers the largest z from 6 to 1, which gives the 1.25 below.
    EXPECT_TRUE(line.setPosition(2, {0, 0, 1}));
    EXPECT_FALSE(line.setPosition(3, {0, 0, 1}));
    EXPECT_FALSE(line.setPosition(-1, {0, 0, 1}));
    EXPECT_TRUE(log().contains("no position 3 of 3"));
    EXPECT_TRUE(near(line.bounds().max(), {14.25f, 2.25f, 1.25f}));
}

TEST_F(RendererTest, ATrailLaysPointsWhileMovingAndDropsOldOnes) {
    SceneObject& o = createObject("Comet");
    TrailRenderer& trail = o.addComponent<TrailRenderer>();
    trail.time = 0.25f;  // sixteen frames
    trail.width = 0.0f;
    for (int i = 0; i < 8; ++i) {
        // The move comes before the frame, so the first point lies at x = 1 and the eighth at x =
        // 8.
        o.transform().translate({1, 0, 0});
        frames(1);
    }
    ASSERT_EQ(trail.points().size(), 8u);
    EXPECT_TRUE(near(trail.bounds().min(), {1, 0, 0}));
    EXPECT_TRUE(near(trail.bounds().max(), {8, 0, 0}));

    frames(1);  // standing still lays nothing
    EXPECT_EQ(trail.points().size(), 8u);

    trail.emitting = false;
    // This is frame 18. The point from frame 1 is 17 frames old and dropped; the one from frame 2
    // is exactly 16 frames old and stays. Seven frames later the last point, from frame 8, passes
    // the limit as well.
    frames(9);
    EXPECT_EQ(trail.points().size(), 7u);  // the first point is now older than a quarter second
    frames(7);
    EXPECT_TRUE(trail.points().empty());

    trail.emitting = true;
    // An empty trail lays one point even when the object stands still, and the second frame adds
    // none.
    frames(2);
    EXPECT_EQ(trail.points().size(), 1u);
    trail.clear();
    EXPECT_TRUE(trail.points().empty());
    EXPECT_TRUE(near(trail.bounds().center, {8, 0, 0}));
}

TEST_F(RendererTest, BoundsContainAndIntersectFaceToFace) {
    const Bounds box = Bounds::fromMinMax({0, 0, 0}, {2, 2, 2});
    struct Case {
        Bounds other;
        bool intersects;
    };
    // The box has centre (1, 1, 1) and extents (1, 1, 1). The second case spans x from 2 to 4 and
    // only touches it; the last is wide in x and y but starts at z = 4, and a gap on one axis is
    // enough to miss.
    const Case cases[] = {
        {{{1, 1, 1}, {0.1f, 0.1f, 0.1f}}, true},
        {{{3, 1, 1}, {1, 1, 1}}, true},  // touching faces
        {{{3.5f, 1, 1}, {1, 1, 1}}, false},
        {{{1, -2, 1}, {1, 2.5f, 1}}, true},
        {{{1, 1, 5}, {10, 10, 1}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(box.intersects(c.other), c.intersects);
        EXPECT_EQ(c.other.intersects(box), c.intersects);
    }
    EXPECT_TRUE(box.contains({2, 0, 1}));
    EXPECT_FALSE(box.contains({2.01f, 0, 1}));
    Bounds grown = box;
    grown.encapsulate(Vec3{-1, 0, 0});
    EXPECT_TRUE(near(grown.min(), {-1, 0, 0}));
    EXPECT_TRUE(near(grown.max(), {2, 2, 2}));
}
