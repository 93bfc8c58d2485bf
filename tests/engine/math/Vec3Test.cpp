#include "engine/math/Vec3.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/MathExpect.h"

namespace engine {
namespace {

TEST(Vec3Test, CrossFollowsTheAxesOfTheLeftHandedFrame) {
    EXPECT_EQ(cross(Vec3::up(), Vec3::forward()), Vec3::right());
    EXPECT_EQ(cross(Vec3::forward(), Vec3::right()), Vec3::up());
    EXPECT_EQ(cross(Vec3::right(), Vec3::up()), Vec3::forward());
    EXPECT_EQ(cross(Vec3{1, 2, 3}, Vec3{4, 5, 6}), (Vec3{-3, 6, -3}));
}

TEST(Vec3Test, NormalizingZeroOrTinyVectorsGivesZero) {
    EXPECT_EQ(normalized(Vec3::zero()), Vec3::zero());
    EXPECT_EQ(normalized(Vec3{1e-6f, 0, -1e-6f}), Vec3::zero());
    EXPECT_TRUE(near(normalized(Vec3{0, 3, 4}), Vec3{0, 0.6f, 0.8f}, 1e-6f));
    EXPECT_TRUE(near(normalized(Vec3{2e-5f, 0, 0}), Vec3::right(), 1e-6f));
}

TEST(Vec3Test, AngleBetween) {
    struct Case {
        Vec3 a, b;
        float degrees;
    };
    const Case cases[] = {
        {Vec3::right(), Vec3::up(), 90},
        {Vec3::right(), Vec3::left(), 180},
        {Vec3{1, 0, 1}, Vec3::forward() * 7, 45},
        // Rounding pushes the raw cosine of these past 1.
        {Vec3{1e3f, 1e3f, 1e3f}, Vec3{1e3f, 1e3f, 1e3f}, 0},
        {Vec3{0.3f, 0.7f, 0.1f}, Vec3{-0.3f, -0.7f, -0.1f}, 180},
        {Vec3::zero(), Vec3::up(), 0},
        {Vec3::up(), Vec3{0, 1e-6f, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " vs " << c.b);
        const float angle = angleBetween(c.a, c.b);
        EXPECT_FALSE(std::isnan(angle));
        EXPECT_NEAR(angle, c.degrees, 1e-3f);
    }
}

TEST(Vec3Test, SignedAngleIsPositiveForATurnToTheRightAboutUp) {
    EXPECT_NEAR(signedAngle(Vec3::forward(), Vec3::right(), Vec3::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(signedAngle(Vec3::forward(), Vec3::left(), Vec3::up()), -90.0f, 1e-4f);
    EXPECT_NEAR(signedAngle(Vec3::forward(), Vec3::left(), Vec3::down()), 90.0f, 1e-4f);
}

TEST(Vec3Test, LerpClampsAndLerpUnclampedExtrapolates) {
    const Vec3 a{0, 0, 0};
    const Vec3 b{2, 4, -6};
    EXPECT_EQ(lerp(a, b, 0.5f), (Vec3{1, 2, -3}));
    EXPECT_EQ(lerp(a, b, 1.5f), b);
    EXPECT_EQ(lerp(a, b, -1.0f), a);
    EXPECT_EQ(lerpUnclamped(a, b, 1.5f), (Vec3{3, 6, -9}));
}

TEST(Vec3Test, MoveTowardStepsAndLandsExactlyOnTarget) {
    const Vec3 target{0.1f, 0.2f, 10.3f};
    EXPECT_TRUE(near(moveToward(Vec3{0.1f, 0.2f, 0.3f}, target, 4), Vec3{0.1f, 0.2f, 4.3f}));
    EXPECT_EQ(moveToward(Vec3{0.1f, 0.2f, 0.3f}, target, 10.5f), target);
    EXPECT_EQ(moveToward(target, target, 1), target);
}

TEST(Vec3Test, ProjectOnPlaneAndReflectTakeAnyLengthOfNormal) {
    const Vec3 v{3, -2, 5};
    EXPECT_TRUE(near(projectOnPlane(v, Vec3{0, 5, 0}), Vec3{3, 0, 5}));
    EXPECT_EQ(projectOnPlane(v, Vec3::zero()), v);
    EXPECT_TRUE(near(reflect(v, Vec3{0, 5, 0}), Vec3{3, 2, 5}));
    EXPECT_TRUE(near(reflect(Vec3::right(), Vec3{-2, 2, 0}), Vec3::up()));
}

TEST(Vec3Test, ClampLengthKeepsDirection) {
    EXPECT_TRUE(near(clampLength(Vec3{0, 6, 8}, 5), Vec3{0, 3, 4}));
    EXPECT_EQ(clampLength(Vec3{0, 3, 4}, 6), (Vec3{0, 3, 4}));
}

TEST(Vec3Test, SlerpDirectionTurnsByTheAngleFractionAndLerpsLength) {
    const Vec3 a = Vec3::forward() * 2;
    const Vec3 b = Vec3::right() * 4;
    const float h = std::sqrt(0.5f);
    EXPECT_TRUE(near(slerpDirection(a, b, 0.5f), Vec3{h, 0, h} * 3));
    EXPECT_TRUE(near(slerpDirection(a, b, 0), a));
    EXPECT_TRUE(near(slerpDirection(a, b, 2), b));
    const Vec3 third = slerpDirection(a, b, 1.0f / 3.0f);
    EXPECT_NEAR(angleBetween(a, third), 30.0f, 1e-3f);
    EXPECT_NEAR(length(third), 2.0f + 2.0f / 3.0f, 1e-4f);
}

TEST(Vec3Test, SlerpDirectionHandlesOppositeAndZeroVectors) {
    const Vec3 half = slerpDirection(Vec3::forward(), Vec3::back(), 0.5f);
    EXPECT_NEAR(length(half), 1.0f, 1e-5f);
    EXPECT_NEAR(angleBetween(half, Vec3::forward()), 90.0f, 1e-3f);
    EXPECT_TRUE(near(slerpDirection(Vec3::zero(), Vec3{0, 0, 4}, 0.25f), Vec3{0, 0, 1}));
}

TEST(Vec3Test, MinAndMaxAreComponentWise) {
    const Vec3 a{1, -5, 3};
    const Vec3 b{-2, 4, 3};
    EXPECT_EQ(min(a, b), (Vec3{-2, -5, 3}));
    EXPECT_EQ(max(a, b), (Vec3{1, 4, 3}));
}

}  // namespace
}  // namespace engine
