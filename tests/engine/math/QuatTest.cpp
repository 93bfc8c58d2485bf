#include "engine/math/Quat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "engine/math/Mathf.h"
#include "tests/support/MathExpect.h"

namespace engine {
namespace {

::testing::AssertionResult sameAngles(Vec3 actual, Vec3 expected) {
    const Vec3 d{mathf::angleDifference(actual.x, expected.x), mathf::angleDifference(actual.y, expected.y),
                 mathf::angleDifference(actual.z, expected.z)};
    if (near(d, Vec3::zero(), 1e-3f)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "read back " << actual << ", expected " << expected;
}

bool inTurn(float degrees) { return degrees >= 0.0f && degrees < 360.0f; }

TEST(QuatTest, PositiveYawAboutUpTurnsForwardToTheRight) {
    EXPECT_TRUE(near(Quat::fromAxisAngle(Vec3::up(), 90) * Vec3::forward(), Vec3::right()));
}

TEST(QuatTest, EulerAxesAndOrderOfApplication) {
    struct Case {
        Vec3 euler, input, expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vec3::forward(), Vec3::right()},
        // Positive pitch tips the nose down.
        {{90, 0, 0}, Vec3::forward(), Vec3::down()},
        // Positive roll lifts the right side.
        {{0, 0, 90}, Vec3::right(), Vec3::up()},
        // Pitch before yaw: right stays put under the pitch, then yaw turns it to back.
        {{90, 90, 0}, Vec3::right(), Vec3::back()},
        {{90, 90, 0}, Vec3::forward(), Vec3::down()},
        // Roll before pitch: right rolls to up, then the pitch takes up to forward.
        {{90, 0, 90}, Vec3::right(), Vec3::forward()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "euler " << c.euler << " applied to " << c.input);
        EXPECT_TRUE(near(Quat::fromEuler(c.euler) * c.input, c.expected));
    }
}

TEST(QuatTest, GimbalPoleReadsBackWithEverythingInYaw) {
    EXPECT_TRUE(near(Quat::fromEuler(90, 90, 0).toEuler(), Vec3{90, 90, 0}, 1e-3f));
    EXPECT_TRUE(near(Quat::fromEuler(-90, 30, 0).toEuler(), Vec3{270, 30, 0}, 1e-3f));

    const Quat rolled = Quat::fromEuler(90, 30, 20);
    const Vec3 euler = rolled.toEuler();
    EXPECT_TRUE(near(euler, Vec3{90, 10, 0}, 1e-3f));
    EXPECT_TRUE(sameRotation(Quat::fromEuler(euler), rolled));

    // Rounding in a product of rotations must not push a pole out of the gimbal case.
    const Quat halfPitch = Quat::fromEuler(45, 0, 0);
    EXPECT_TRUE(near((Quat::fromEuler(0, 30, 0) * halfPitch * halfPitch).toEuler(), Vec3{90, 30, 0}, 1e-3f));
}

// So close to the pole yaw and roll may trade places, but pitch and the rotation itself must
// come back.
TEST(QuatTest, NearThePoleTheReadBackIsTheSameRotation) {
    for (const float pitch : {89.9f, 89.99f, 89.999f, -89.97f}) {
        SCOPED_TRACE(pitch);
        const Quat q = Quat::fromEuler(pitch, 30, 40);
        const Vec3 read = q.toEuler();
        EXPECT_NEAR(mathf::wrapAngle180(read.x), pitch, 1e-3f);
        EXPECT_TRUE(sameRotation(Quat::fromEuler(read), q));
    }
}

TEST(QuatTest, EulerRoundTripsWithEveryAngleInOneTurn) {
    const Vec3 cases[] = {
        {0, 0, 0},        {10, 20, 30},     {-10, 0, 0},   {45, -135, 60}, {-60, 200, -170},
        {80, 359, 1},     {-85, 10, 10},    {30, 180, 180}, {0, 0, 179.5f}, {5, 725, -30},
        {-0.001f, -0.001f, -0.001f},
    };
    for (const Vec3& written : cases) {
        SCOPED_TRACE(::testing::Message() << "euler " << written);
        const Vec3 read = Quat::fromEuler(written).toEuler();
        EXPECT_TRUE(inTurn(read.x) && inTurn(read.y) && inTurn(read.z)) << read;
        EXPECT_TRUE(sameAngles(read, written));
    }
}

TEST(QuatTest, MinusTenPitchReadsBackAs350) {
    EXPECT_TRUE(sameAngles(Quat::fromEuler(-10, 0, 0).toEuler(), Vec3{350, 0, 0}));
    EXPECT_NEAR(Quat::fromEuler(-10, 0, 0).toEuler().x, 350.0f, 1e-3f);
}

TEST(QuatTest, SignIsNeverNormalisedAway) {
    const Quat q = Quat::fromEuler(0, 270, 0);
    ASSERT_LT(q.w, 0.0f);
    EXPECT_TRUE(near(q, -Quat::fromEuler(0, -90, 0), 1e-6f));
    EXPECT_EQ(q * Quat::identity(), q);
    EXPECT_EQ(Quat::identity() * q, q);
    EXPECT_LT(normalized(q).w, 0.0f);
    EXPECT_LT(inverse(q).w, 0.0f);
    EXPECT_TRUE(sameAngles((-q).toEuler(), Vec3{0, 270, 0}));
}

TEST(QuatTest, AxisAngleRoundTripKeepsAnglesPast180) {
    const Vec3 axis = normalized(Vec3{1, 2, 3});
    Vec3 readAxis;
    float readDegrees = 0;
    Quat::fromAxisAngle(axis * 5, 270).toAxisAngle(readAxis, readDegrees);
    EXPECT_TRUE(near(readAxis, axis));
    EXPECT_NEAR(readDegrees, 270.0f, 1e-3f);

    EXPECT_EQ(Quat::fromAxisAngle(Vec3::zero(), 45), Quat::identity());
    Quat::identity().toAxisAngle(readAxis, readDegrees);
    EXPECT_EQ(readDegrees, 0.0f);
    EXPECT_NEAR(length(readAxis), 1.0f, 1e-6f);
}

TEST(QuatTest, InverseAndNormalizedOfZeroAndNonUnitQuats) {
    const Quat q = Quat::fromEuler(20, -40, 75);
    const Quat doubled{2 * q.x, 2 * q.y, 2 * q.z, 2 * q.w};
    EXPECT_TRUE(near(doubled * inverse(doubled), Quat::identity()));
    EXPECT_TRUE(near(normalized(doubled), q));
    EXPECT_EQ(inverse(Quat{0, 0, 0, 0}), Quat::identity());
    EXPECT_EQ(normalized(Quat{0, 0, 0, 0}), Quat::identity());
}

TEST(QuatTest, RotatingByAProductAppliesTheRightFactorFirst) {
    const Quat yaw = Quat::fromAxisAngle(Vec3::up(), 90);
    const Quat pitch = Quat::fromAxisAngle(Vec3::right(), 90);
    EXPECT_TRUE(near((yaw * pitch) * Vec3::right(), yaw * (pitch * Vec3::right())));
    EXPECT_TRUE(near((yaw * pitch) * Vec3::right(), Vec3::back()));
}

TEST(QuatTest, FacingPointsForwardAndKeepsUpAsHighAsPossible) {
    const Vec3 directions[] = {
        Vec3::right(), Vec3::back(), Vec3{1, 1, 1}, Vec3{-2, -3, 0.5f}, Vec3{0, 0.3f, 4},
    };
    for (const Vec3& d : directions) {
        SCOPED_TRACE(::testing::Message() << "facing " << d);
        const Quat q = Quat::facing(d);
        EXPECT_TRUE(near(q * Vec3::forward(), normalized(d)));
        EXPECT_NEAR(dot(q, q), 1.0f, 1e-5f);
        // Right stays level and up stays on the upper side.
        EXPECT_NEAR((q * Vec3::right()).y, 0.0f, 1e-5f);
        EXPECT_GT((q * Vec3::up()).y, 0.0f);
    }
    EXPECT_TRUE(sameRotation(Quat::facing(Vec3::right() * 3), Quat::fromEuler(0, 90, 0)));
    EXPECT_TRUE(sameRotation(Quat::facing(Vec3{0, -1, 1}), Quat::fromEuler(45, 0, 0)));
    EXPECT_EQ(Quat::facing(Vec3::zero()), Quat::identity());
}

TEST(QuatTest, FacingAlongUpPitchesStraightFromForward) {
    const Quat up = Quat::facing(Vec3::up());
    EXPECT_TRUE(near(up * Vec3::forward(), Vec3::up()));
    EXPECT_TRUE(near(up * Vec3::up(), Vec3::back()));
    EXPECT_TRUE(sameRotation(up, Quat::fromEuler(-90, 0, 0)));
    EXPECT_TRUE(sameRotation(Quat::facing(Vec3::down() * 2), Quat::fromEuler(90, 0, 0)));
    EXPECT_TRUE(near(Quat::facing(Vec3::right(), Vec3::right()) * Vec3::forward(), Vec3::right()));
}

TEST(QuatTest, FromToRotationTakesFromOntoTo) {
    struct Case {
        Vec3 from, to;
    };
    const Case cases[] = {
        {Vec3::forward(), Vec3::right()}, {Vec3{1, 2, 3}, Vec3{-4, 0.5f, 2}}, {Vec3::up() * 3, Vec3::up()},
        {Vec3::forward(), Vec3::back()},  {Vec3::right(), Vec3::left() * 2},  {Vec3{1, 1, 0}, Vec3{-1, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
        const Quat q = Quat::fromToRotation(c.from, c.to);
        EXPECT_NEAR(dot(q, q), 1.0f, 1e-5f);
        EXPECT_TRUE(near(q * normalized(c.from), normalized(c.to)));
    }
    EXPECT_EQ(Quat::fromToRotation(Vec3::zero(), Vec3::up()), Quat::identity());
}

TEST(QuatTest, AngleBetweenIgnoresSign) {
    const Quat q = Quat::fromEuler(30, 60, 90);
    EXPECT_NEAR(angleBetween(q, -q), 0.0f, 1e-4f);
    EXPECT_NEAR(angleBetween(q, q), 0.0f, 1e-4f);
    EXPECT_NEAR(angleBetween(Quat::fromEuler(0, 10, 0), Quat::fromEuler(0, 350, 0)), 20.0f, 1e-3f);
    EXPECT_NEAR(angleBetween(Quat::identity(), Quat::fromEuler(0, 0, 180)), 180.0f, 1e-3f);
}

TEST(QuatTest, SlerpEndpointsMidpointAndClamp) {
    const Quat a = Quat::fromEuler(0, 0, 0);
    const Quat b = Quat::fromEuler(0, 90, 0);
    EXPECT_TRUE(near(slerp(a, b, 0), a));
    EXPECT_TRUE(near(slerp(a, b, 1), b));
    EXPECT_TRUE(near(slerp(a, b, 5), b));
    EXPECT_TRUE(near(slerp(a, b, 0.5f), Quat::fromEuler(0, 45, 0)));
}

TEST(QuatTest, SlerpTakesTheShorterArcOnTheSideOfA) {
    const Quat a = Quat::fromEuler(0, 10, 0);
    const Quat b = -Quat::fromEuler(0, 70, 0);
    const Quat mid = slerp(a, b, 0.5f);
    EXPECT_TRUE(near(mid, Quat::fromEuler(0, 40, 0)));
    EXPECT_TRUE(near(slerp(a, b, 1), -b));
    const Quat close = slerp(a, Quat::fromEuler(0, 10.01f, 0), 0.5f);
    EXPECT_NEAR(dot(close, close), 1.0f, 1e-5f);
    EXPECT_TRUE(sameRotation(close, Quat::fromEuler(0, 10.005f, 0)));
}

TEST(QuatTest, LerpIsNormalizedAndKeepsTheSignsItIsGiven) {
    const Quat a = Quat::fromEuler(0, 0, 0);
    const Quat b = Quat::fromEuler(0, 90, 0);
    const Quat mid = lerp(a, b, 0.5f);
    EXPECT_NEAR(dot(mid, mid), 1.0f, 1e-5f);
    EXPECT_TRUE(sameRotation(mid, Quat::fromEuler(0, 45, 0)));
    EXPECT_EQ(lerp(a, -a, 0.5f), Quat::identity());
}

TEST(QuatTest, RotateTowardStepsByAtMostMaxDegrees) {
    const Quat from = Quat::identity();
    const Quat to = Quat::fromEuler(0, 90, 0);
    EXPECT_TRUE(sameRotation(rotateToward(from, to, 30), Quat::fromEuler(0, 30, 0)));
    EXPECT_EQ(rotateToward(from, to, 120), to);
    EXPECT_EQ(rotateToward(to, to, 0), to);
}

}  // namespace
}  // namespace engine
