/*
 * Checks which boxes an occlusion map reports as hidden behind the walls put into it. The map
 * first gets the camera through begin(), then occluders through wall() or addPlane(), and is then
 * asked about boxes through hidden(). The cases lean towards showing: a box that may be partly
 * seen must not be reported as hidden, since it would then vanish from view.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frontend/OcclusionMap.h"

using engine::Quat;
using engine::Vec3;
using frontend::Mat4;
using frontend::OcclusionMap;

namespace {

// A camera at the origin looking along +z, 16:9, with boxes given by centre and size.
class OcclusionMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        map_.begin(Mat4::perspective(60.0f, 16.0f / 9.0f, 0.3f, 200.0f) * Mat4::view({0, 0, 0}, Quat::identity()), {0, 0, 0});
    }
    void wall(Vec3 center, Vec3 size, Quat turn = Quat::identity()) { map_.addBox(Mat4::pose(center, turn, size)); }
    bool hidden(Vec3 center, Vec3 size) const { return map_.hides(Mat4::pose(center, Quat::identity(), size)); }

    OcclusionMap map_;
};

}  // namespace

TEST_F(OcclusionMapTest, OnlyWhatLiesWhollyBehindAWallIsHidden) {
    struct Case {
        const char* what;
        Vec3 center;
        Vec3 size;
        bool hidden;
    };
    // The wall spans x from -5 to 5 and z from 9.9 to 10.1. The crate against its back starts at z
    // = 10.1, and the poster ends at 9.895, just before the front. The crate at x = 14, z = 20 is
    // seen along a line that crosses z = 10 at x = 7, past the wall's end.
    wall({0, 0, 10}, {10, 12, 0.2f});
    const std::vector<Case> cases = {
        {"a crate behind the wall", {2, -1, 20}, {1, 1, 1}, true},
        {"a crate against the wall's back", {0, 0, 10.6f}, {1, 1, 1}, true},
        {"the wall itself", {0, 0, 10}, {10, 12, 0.2f}, false},
        {"a poster on its front", {0, 0, 9.89f}, {1, 1, 0.01f}, false},
        {"a crate before it", {0, 0, 5}, {1, 1, 1}, false},
        {"a crate seen past its end", {14, 0, 20}, {1, 1, 1}, false},
        {"a crate reaching past its end", {10.2f, 0, 20}, {1, 1, 1}, false},
        {"a crate around the eye", {0, 0, 0}, {1, 1, 1}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(hidden(c.center, c.size), c.hidden) << c.what;
}

TEST_F(OcclusionMapTest, AGapNarrowerThanACellStillShowsWhatIsBehindIt) {
    // The walls end at x = -0.01 and 0.01, leaving a slit 0.02 wide straight ahead. The box at x =
    // -4, z = 30 is seen along a line crossing z = 10 near x = -1.3, well inside the left wall.
    wall({-5.01f, 0, 10}, {10, 12, 0.2f});
    wall({5.01f, 0, 10}, {10, 12, 0.2f});
    EXPECT_FALSE(hidden({0, 0, 30}, {0.1f, 0.1f, 0.1f}));
    EXPECT_TRUE(hidden({-4, 0, 30}, {0.1f, 0.1f, 0.1f}));
}

TEST_F(OcclusionMapTest, TurnedBoxesAndPlanesHideToo) {
    wall({0, 0, 10}, {30, 12, 0.2f}, Quat::fromEuler(0, 30, 0));
    EXPECT_TRUE(hidden({0, 0, 25}, {2, 2, 2}));
    map_.begin(Mat4::perspective(60.0f, 16.0f / 9.0f, 0.3f, 200.0f) * Mat4::view({0, 0, 0}, Quat::identity()), {0, 0, 0});
    // The turn about x sets the flat plane across the view, so its z scale of 20 becomes its
    // height.
    map_.addPlane(Mat4::pose({0, 0, 10}, Quat::fromEuler(-90, 0, 0), {30, 1, 20}));  // standing up
    EXPECT_TRUE(hidden({0, 0, 25}, {2, 2, 2}));
    EXPECT_FALSE(hidden({0, 0, 5}, {2, 2, 2}));
}
