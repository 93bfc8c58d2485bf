#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace engine::mathf {
namespace {

struct AngleCase {
    float input;
    float expected;
};

TEST(MathfTest, WrapAngle360StaysInHalfOpenTurn) {
    const AngleCase cases[] = {
        {0, 0}, {360, 0}, {-10, 350}, {725, 5}, {-360, 0}, {359.5f, 359.5f}, {-1e-6f, 0}, {-725, 355},
    };
    for (const AngleCase& c : cases) {
        SCOPED_TRACE(c.input);
        const float wrapped = wrapAngle360(c.input);
        EXPECT_GE(wrapped, 0.0f);
        EXPECT_LT(wrapped, 360.0f);
        EXPECT_NEAR(wrapped, c.expected, 1e-4f);
    }
}

TEST(MathfTest, WrapAngle180KeepsPlus180AndFoldsMinus180) {
    const AngleCase cases[] = {
        {0, 0}, {180, 180}, {-180, 180}, {190, -170}, {-190, 170}, {540, 180}, {-179, -179}, {360, 0},
    };
    for (const AngleCase& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_NEAR(wrapAngle180(c.input), c.expected, 1e-4f);
    }
}

TEST(MathfTest, AngleDifferenceIsTheShortestSignedTurn) {
    struct Case {
        float current, target, expected;
    };
    const Case cases[] = {
        {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {180, 0, 180},
        {90, -270, 0}, {0, 765, 45},   {-170, 170, -20}, {720, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.current << " -> " << c.target);
        EXPECT_NEAR(angleDifference(c.current, c.target), c.expected, 1e-4f);
    }
}

TEST(MathfTest, WrapRepeatAndPingPong) {
    EXPECT_FLOAT_EQ(wrapRepeat(5.5f, 2), 1.5f);
    EXPECT_FLOAT_EQ(wrapRepeat(-0.5f, 2), 1.5f);
    EXPECT_LT(wrapRepeat(-1e-9f, 2), 2.0f);
    const AngleCase pingPongOverTwo[] = {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {4, 0}, {5.5f, 1.5f}, {-1, 1}};
    for (const AngleCase& c : pingPongOverTwo) {
        SCOPED_TRACE(c.input);
        EXPECT_NEAR(pingPong(c.input, 2), c.expected, 1e-6f);
    }
}

TEST(MathfTest, LerpClampsAndInverseLerpUndoesIt) {
    EXPECT_FLOAT_EQ(lerp(10, 20, 0.25f), 12.5f);
    EXPECT_FLOAT_EQ(lerp(10, 20, 2), 20.0f);
    EXPECT_FLOAT_EQ(lerpUnclamped(10, 20, 2), 30.0f);
    EXPECT_FLOAT_EQ(inverseLerp(10, 20, 12.5f), 0.25f);
    EXPECT_FLOAT_EQ(inverseLerp(20, 10, 12.5f), 0.75f);
    EXPECT_FLOAT_EQ(inverseLerp(10, 20, 30), 1.0f);
    EXPECT_EQ(inverseLerp(5, 5, 7), 0.0f);
}

TEST(MathfTest, ApproximatelyIsRelativeWithAFloorNearZero) {
    EXPECT_TRUE(approximately(1.0f, 1.0f + FLT_EPSILON));
    EXPECT_FALSE(approximately(1.0f, 1.001f));
    EXPECT_TRUE(approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(approximately(1e6f, 1e6f + 2.0f));
    EXPECT_TRUE(approximately(0.0f, 1e-7f));
    EXPECT_FALSE(approximately(0.0f, 1e-5f));
}

TEST(MathfTest, SmoothStepEasesBetweenFromAndTo) {
    EXPECT_FLOAT_EQ(smoothStep(10, 20, 0), 10.0f);
    EXPECT_FLOAT_EQ(smoothStep(10, 20, 0.5f), 15.0f);
    EXPECT_FLOAT_EQ(smoothStep(10, 20, 0.25f), 11.5625f);
    EXPECT_FLOAT_EQ(smoothStep(10, 20, 3), 20.0f);
}

TEST(MathfTest, MoveTowardLandsExactlyOnTarget) {
    EXPECT_FLOAT_EQ(moveToward(1, 10, 4), 5.0f);
    EXPECT_FLOAT_EQ(moveToward(1, -10, 4), -3.0f);
    EXPECT_EQ(moveToward(9.3f, 10.1f, 4), 10.1f);
}

TEST(MathfTest, AngleHelpersGoTheShortWayRound) {
    EXPECT_FLOAT_EQ(moveTowardAngle(350, 10, 5), 355.0f);
    EXPECT_FLOAT_EQ(moveTowardAngle(10, 350, 5), 5.0f);
    EXPECT_EQ(moveTowardAngle(365, 10, 5), 10.0f);
    EXPECT_NEAR(angleDifference(lerpAngle(350, 10, 0.5f), 0), 0.0f, 1e-4f);
    EXPECT_NEAR(lerpAngle(350, 10, 2), 370.0f, 1e-4f);
}

TEST(MathfTest, SignOfZeroIsPositive) {
    EXPECT_EQ(sign(0.0f), 1.0f);
    EXPECT_EQ(sign(-0.0f), 1.0f);
    EXPECT_EQ(sign(-2.5f), -1.0f);
}

}  // namespace
}  // namespace engine::mathf
