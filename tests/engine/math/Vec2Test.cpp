#include "engine/math/Vec2.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Vec2Test, NormalizedIsUnitOrZeroForTinyVectors) {
    const Vec2 unit = normalized(Vec2{3, -4});
    EXPECT_NEAR(unit.x, 0.6f, 1e-6f);
    EXPECT_NEAR(unit.y, -0.8f, 1e-6f);
    EXPECT_EQ(normalized(Vec2{}), Vec2{});
    EXPECT_EQ(normalized(Vec2{1e-6f, -1e-6f}), Vec2{});
}

TEST(Vec2Test, DistanceIsLengthOfDifference) {
    EXPECT_FLOAT_EQ(distance(Vec2{1, 1}, Vec2{4, 5}), 5.0f);
    EXPECT_FLOAT_EQ(lengthSquared(Vec2{4, 5} - Vec2{1, 1}), 25.0f);
}

}  // namespace
}  // namespace engine
