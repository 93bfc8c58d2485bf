/*
 * Checks the transform hierarchy: angles, reparenting, child order, and the conversion of points
 * between local and world space. The tests build small trees, change a parent, and read the poses
 * of the objects below it. Most comparisons allow a small tolerance because the values pass
 * through rotations. A turn of 90 degrees about up takes local +Z to world +X and local +X to
 * world -Z, and most expected numbers follow from that.
 */
#include <cmath>

#include "tests/support/MathExpect.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testsupport::EngineTest;

class TransformTest : public EngineTest {};

TEST_F(TransformTest, WrittenEulerAnglesReadBackExactlyUntilTheRotationChangesOtherwise) {
    Transform& t = createObject("t").transform();
    // At a pitch of 90 degrees, yaw and roll turn about the same axis, so the rotation alone
    // cannot tell which angles were written. Reading them back exactly needs the written values to
    // be kept.
    t.setLocalEulerAngles({90, 90, 0});
    EXPECT_EQ(t.localEulerAngles(), (Vec3{90, 90, 0}));
    // Angles are wrapped into one turn: -10 becomes 350 and 370 becomes 10.
    t.setLocalEulerAngles({-10, 370, 0});
    EXPECT_EQ(t.localEulerAngles(), (Vec3{350, 10, 0}));
    // Even a turn by nothing counts as a change of rotation, so the written angles no longer
    // answer.
    t.rotate({0, 0, 0});
    // Read back from the rotation now: (350, 10, 0) again, within rounding.
    EXPECT_NEAR(t.localEulerAngles().x, 350.0f, 1e-3f);
    EXPECT_NEAR(t.localEulerAngles().y, 10.0f, 1e-3f);
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalOneAsAsked) {
    Transform& parent = createObject("parent").transform();
    parent.setPosition({10, 0, 0});
    parent.setLocalEulerAngles({0, 90, 0});
    parent.setLocalScale({2, 2, 2});
    Transform& child = createObject("child").transform();
    child.setPosition({10, 0, 2});

    // Keeping the world pose means working out a new local one. The child is 2 units along world Z
    // from the parent, and the parent's scale of 2 halves that to 1.
    child.setParent(&parent, true);
    EXPECT_TRUE(near(child.position(), (Vec3{10, 0, 2}), 1e-5f));
    EXPECT_TRUE(near(child.localPosition(), (Vec3{-1, 0, 0}), 1e-5f));  // +Z of the world is -X of the turned parent

    // Without keeping the world pose, the local position (-1, 0, 0) stays as it is and becomes the
    // world position.
    child.setParent(nullptr, false);
    EXPECT_TRUE(near(child.position(), (Vec3{-1, 0, 0}), 1e-5f));
}

TEST_F(TransformTest, AParentThatWouldMakeACycleIsRefused) {
    Transform& a = createObject("a").transform();
    Transform& b = createObject("b").transform();
    b.setParent(&a);
    // a is already the parent of b, so the call must change neither link and only log the refusal.
    a.setParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_TRUE(log().contains("cycle"));
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndLookupsSeeDirectChildrenOnly) {
    Transform& root = createObject("root").transform();
    Transform& first = createObject("first").transform();
    Transform& second = createObject("second").transform();
    Transform& grandchild = createObject("grandchild").transform();
    first.setParent(&root);
    second.setParent(&root);
    grandchild.setParent(&first);
    EXPECT_EQ(&root.child(0), &first);
    EXPECT_EQ(&root.child(1), &second);
    EXPECT_EQ(root.findChild("second"), &second);
    EXPECT_EQ(root.findChild("grandchild"), nullptr);
    // With two children the valid indices are 0 and 1; an index equal to the count throws.
    EXPECT_THROW(root.child(2), Failure);
    second.setSiblingIndex(0);
    EXPECT_EQ(&root.child(0), &second);
    EXPECT_EQ(&grandchild.root(), &root);
}

TEST_F(TransformTest, PointsAndDirectionsGoThroughTheWholeHierarchy) {
    Transform& parent = createObject("parent").transform();
    parent.setPosition({0, 1, 0});
    parent.setLocalEulerAngles({0, 90, 0});
    Transform& child = createObject("child").transform();
    child.setParent(&parent, false);
    child.setLocalPosition({0, 0, 1});
    // The child's offset (0, 0, 1) turns to (1, 0, 0), and the parent's height of 1 is added.
    EXPECT_TRUE(near(child.position(), (Vec3{1, 1, 0}), 1e-5f));
    EXPECT_TRUE(near(child.forward(), Vec3::right(), 1e-5f));
    EXPECT_TRUE(near(child.inverseTransformPoint(child.transformPoint({1, 2, 3})), (Vec3{1, 2, 3}), 1e-5f));
    // The target is straight along world +Z from the child at (1, 1, 0), so the parent's turn has
    // to be cancelled out.
    child.lookAt({1, 1, 5});
    EXPECT_TRUE(near(child.forward(), Vec3::forward(), 1e-5f));
}

TEST_F(TransformTest, AChangeAboveReachesEveryPoseBelowWhateverWasReadBetween) {
    Transform& root = createObject("root").transform();
    Transform& middle = createObject("middle").transform();
    Transform& left = createObject("left").transform();
    Transform& right = createObject("right").transform();
    middle.setParent(&root, false);
    left.setParent(&middle, false);
    right.setParent(&middle, false);
    left.setLocalPosition({1, 0, 0});
    right.setLocalPosition({-1, 0, 0});

    root.setPosition({0, 5, 0});
    EXPECT_TRUE(near(left.position(), (Vec3{1, 5, 0})));  // read one side only
    // right has not been read since the first move and left has, so the two now differ in how
    // fresh any stored pose could be. Both must still follow this move and the turn of middle.
    root.setPosition({0, 7, 0});
    middle.setLocalEulerAngles({0, 90, 0});
    EXPECT_TRUE(near(right.position(), (Vec3{0, 7, 1})));
    EXPECT_TRUE(near(left.position(), (Vec3{0, 7, -1})));
    EXPECT_TRUE(near(left.inverseTransformPoint({0, 7, -1}), Vec3::zero()));
}

// A scaled parent over a turned child skews: the child's axes are no longer at right angles, which
// only a full matrix carries through to the grandchild.
TEST_F(TransformTest, NestedNonUniformScalesCarryTheirSkewDown) {
    Transform& parent = createObject("parent").transform();
    Transform& child = createObject("child").transform();
    Transform& grandchild = createObject("grandchild").transform();
    child.setParent(&parent, false);
    grandchild.setParent(&child, false);
    parent.setLocalScale({2, 1, 1});
    child.setLocalEulerAngles({0, 45, 0});
    grandchild.setLocalPosition({1, 0, 0});

    const float h = std::sqrt(0.5f);
    // (1, 0, 0) turned 45 degrees about up is (h, 0, -h); the parent doubles x.
    EXPECT_TRUE(near(grandchild.position(), (Vec3{2 * h, 0, -h}), 1e-5f));
    // In the child's space the point is (1, 0, 1). Turned 45 degrees it becomes (2h, 0, 0), and
    // the parent doubles x to 4h.
    EXPECT_TRUE(near(grandchild.transformPoint({0, 0, 1}), (Vec3{4 * h, 0, 0}), 1e-5f));
    EXPECT_TRUE(near(grandchild.inverseTransformPoint(grandchild.transformPoint({0.5f, 2, -3})), (Vec3{0.5f, 2, -3}), 1e-5f));
    // This is the product of the local scales along the chain. The skewed x axis itself is about
    // 1.58 long.
    EXPECT_TRUE(near(grandchild.lossyScale(), (Vec3{2, 1, 1})));
}
