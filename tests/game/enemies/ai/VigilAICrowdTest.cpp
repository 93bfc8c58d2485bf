/*
 * Checks that walking creatures keep clear of one another on an open floor. One test sends eight
 * from a ring to a single point and looks at where they stand after three seconds. The other sends
 * one of priority zero against three oncoming walkers and tracks, frame by frame, the smallest gap
 * and how far each strays from its line. Distances are judged against the agent's radius, since
 * two bodies touch at two radii.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <vector>

#include "tests/game/enemies/ai/AICreatures.h"

using aitest::Creature;
using engine::Vec3;

namespace {

float horizontalGap(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class VigilAICrowdTest : public aitest::AITest {
protected:
    void SetUp() override {
        AITest::SetUp();
        navtest::squareFloor();
    }

    // Facing the point it walks to.
    Creature walker(Vec3 from, Vec3 to) {
        Creature c = creature({.at = from});
        c.object->transform().setRotation(engine::Quat::facing(Vec3{to.x - from.x, 0, to.z - from.z}));
        c.normal->walkTo = to;
        c.normal->speed = 1.5f;
        return c;
    }

    static float closestPair(const std::vector<Creature>& crowd) {
        // Stays infinite for fewer than two creatures, so a lower bound on the result then passes.
        float closest = std::numeric_limits<float>::infinity();
        for (size_t i = 0; i < crowd.size(); ++i) {
            // Starting at i + 1 visits each pair once and skips a creature paired with itself: 28
            // pairs for eight.
            for (size_t j = i + 1; j < crowd.size(); ++j) {
                closest = std::min(closest, horizontalGap(crowd[i].object->transform().position(),
                                                          crowd[j].object->transform().position()));
            }
        }
        return closest;
    }
};

TEST_F(VigilAICrowdTest, EightCreaturesSentToOnePointStandAroundItApart) {
    const Vec3 point{0, 0, 0};
    std::vector<Creature> crowd;
    for (int i = 0; i < 8; ++i) {
        // Steps of 45 degrees on a ring of radius 4; i = 2, for example, starts at (0, 4).
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 8.0f;
        crowd.push_back(walker({4.0f * std::cos(angle), 0, 4.0f * std::sin(angle)}, point));
    }
    // Three seconds at speed 1.5 allow 4.5, slightly more than the 4 to the point.
    frames(3 * 64);
    const float radius = crowd.front().agent->radius();
    for (const Creature& c : crowd) {
        const Vec3 p = c.object->transform().position();
        std::printf("(%5.2f, %5.2f) %.2f from the point%s\n", p.x, p.z, horizontalGap(p, point),
                    c.normal->arrived ? ", arrived" : "");
        // They cannot all reach the point. One in the middle leaves room for six touching it, so
        // the eighth must stand further out than two radii.
        EXPECT_LT(horizontalGap(p, point), 4.0f * radius) << "each closed in on it";
    }
    EXPECT_GE(closestPair(crowd), 2.0f * radius - 0.01f) << "none stands on another";
}

TEST_F(VigilAICrowdTest, ACreatureOfPriorityZeroKeepsItsPathWhileTheOthersGiveWay) {
    Creature first = walker({-6, 0, 0}, {6, 0, 0});
    first.agent->avoidancePriority = 0;
    std::vector<Creature> oncoming;
    // The outer lanes start further back, at x 7.2 for z -0.3 and 7.6 for z 0.4, so the three do
    // not meet the first creature at the same moment.
    for (float z : {-0.3f, 0.0f, 0.4f}) oncoming.push_back(walker({6.0f + std::fabs(z) * 4.0f, 0, z}, {-6, 0, z}));
    frames(1);
    ASSERT_EQ(first.agent->avoidancePriority, 0) << "set up before it started, kept by it";
    float firstStraying = 0.0f;
    float closest = std::numeric_limits<float>::infinity();
    std::vector<float> straying(oncoming.size(), 0.0f);
    // Eight seconds at speed 1.5 make 12, the whole way from x -6 to 6, so a long hold-up would
    // keep the first creature from arriving.
    for (int frame = 0; frame < 8 * 64; ++frame) {
        frames(1);
        const Vec3 p = first.object->transform().position();
        // Its line runs along z 0, so the size of z is the distance strayed.
        firstStraying = std::max(firstStraying, std::fabs(p.z));
        for (size_t i = 0; i < oncoming.size(); ++i) {
            const Vec3 q = oncoming[i].object->transform().position();
            closest = std::min(closest, horizontalGap(p, q));
            // Measured from the walker's own lane, since the three lanes have different z.
            straying[i] = std::max(straying[i], std::fabs(q.z - oncoming[i].normal->walkTo->z));
        }
    }
    const float radius = first.agent->radius();
    EXPECT_LT(firstStraying, 0.05f);
    EXPECT_GE(closest, 2.0f * radius - 0.01f);
    for (float s : straying) EXPECT_GT(s, radius) << "each of the others stepped aside";
    EXPECT_TRUE(first.normal->arrived);
}

}  // namespace
