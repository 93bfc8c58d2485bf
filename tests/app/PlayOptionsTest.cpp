#include <gtest/gtest.h>

#include "app/PlayOptions.h"

TEST(PlayOptionsTest, ReadsEveryOption) {
    PlayOptions o;
    ASSERT_EQ(PlayOptions::parse({"--headless", "--frames", "12", "--seconds", "2.5", "--seed", "7", "--real-clock",
                                  "--dev-keys"},
                                 o),
              "");
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.devKeys);
    EXPECT_FALSE(PlayOptions().devKeys);
    EXPECT_TRUE(o.realClock);
    EXPECT_EQ(o.frames, 12);
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.seed, 7u);

    PlayOptions files;
    ASSERT_EQ(PlayOptions::parse({"--frames", "3", "--screenshot", "a.png", "--scene", "b.json", "--navmesh", "c.obj"},
                                 files),
              "");
    EXPECT_EQ(files.screenshot, "a.png");
    EXPECT_EQ(files.scene, "b.json");
    EXPECT_EQ(files.navMesh, "c.obj");
}

TEST(PlayOptionsTest, RefusesWhatItCannotRead) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"}, {"--frames", "-1"}, {"--frames", "ten"}, {"--seconds", "nan"}, {"--seed", "-3"}, {"--fly"},
        {"--navmesh"}, {"--screenshot", "a.png"},
    };
    for (const auto& arguments : bad) {
        PlayOptions o;
        EXPECT_NE(PlayOptions::parse(arguments, o), "") << arguments[0];
    }
}
