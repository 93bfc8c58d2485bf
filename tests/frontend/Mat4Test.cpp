/*
 * Pins down the conventions of Mat4 by sending single points through it and looking at where they
 * land. Cameras look along +z with +x to the right and +y up, and depth runs from -1 to 1. Results
 * are compared within small tolerances because rotations and divisions round.
 */
#include <gtest/gtest.h>

#include "frontend/Mat4.h"

using engine::Quat;
using engine::Vec3;
using frontend::Mat4;

TEST(Mat4Test, TheViewLooksAlongPlusZWithPlusXToTheRight) {
    const Mat4 projection = Mat4::perspective(60.0f, 1.0f, 0.5f, 100.0f);
    const Mat4 viewProjection = projection * Mat4::view({0, 0, -5}, Quat::identity());
    const Vec3 ahead = viewProjection.transformPoint({0, 0, 0});
    EXPECT_NEAR(ahead.x, 0.0f, 1e-6f);
    EXPECT_GT(ahead.z, -1.0f);
    EXPECT_LT(ahead.z, 1.0f);
    EXPECT_GT(viewProjection.transformPoint({1, 0, 0}).x, 0.0f);
    EXPECT_GT(viewProjection.transformPoint({0, 1, 0}).y, 0.0f);
    // The near distance lands on -1 and the far one on 1, which needs transformPoint to divide by
    // w.
    EXPECT_NEAR(projection.transformPoint({0, 0, 0.5f}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(projection.transformPoint({0, 0, 100.0f}).z, 1.0f, 1e-5f);
}

TEST(Mat4Test, AYawedCameraSeesWhatIsToItsNewFront) {
    const Mat4 view = Mat4::view({0, 0, 0}, Quat::fromEuler(0, 90, 0));  // facing +X
    const Vec3 seen = view.transformPoint({3, 0, 0});
    EXPECT_NEAR(seen.x, 0.0f, 1e-5f);
    EXPECT_NEAR(seen.z, 3.0f, 1e-5f);
}

TEST(Mat4Test, PoseAppliesScaleThenRotationThenPosition) {
    // Adding the position to (0, 0, -2) gives (1, 2, 1); turning before scaling would leave z at 2
    // instead.
    const Mat4 m = Mat4::pose({1, 2, 3}, Quat::fromEuler(0, 90, 0), {2, 1, 1});
    const Vec3 p = m.transformPoint({1, 0, 0});  // scaled to 2 along x, turned onto -z
    EXPECT_NEAR(p.x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
    EXPECT_NEAR(p.z, 1.0f, 1e-5f);
}

TEST(Mat4Test, AnAffineMapComesOverAsItIs) {
    // The first two axes are not at right angles, a skew that no single pose() can express.
    const engine::Affine skewed{{2, 0, 0}, {1, 1, 0}, {0, 0, 3}, {4, 5, 6}};
    const Mat4 m = Mat4::of(skewed);
    const Vec3 p = m.transformPoint({1, 2, 3});
    const Vec3 expected = skewed.point({1, 2, 3});
    EXPECT_NEAR(p.x, expected.x, 1e-5f);
    EXPECT_NEAR(p.y, expected.y, 1e-5f);
    EXPECT_NEAR(p.z, expected.z, 1e-5f);
}
