/*
 * Feeds argument lists straight to PlayOptions::parse, which fills the options passed in and
 * returns an empty string on success or a non-empty one on refusal.
 */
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
    // A default-constructed object has the flag off, so the true value above came from parsing.
    EXPECT_FALSE(PlayOptions().devKeys);
    EXPECT_TRUE(o.realClock);
    EXPECT_EQ(o.frames, 12);
    // Exact comparison works because 2.5 has an exact binary form.
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.seed, 7u);

    PlayOptions files;
    ASSERT_EQ(PlayOptions::parse({"--frames", "3", "--screenshot", "a.png", "--scene", "b.json", "--navmesh", "c.obj",
                                  "--input-script", "d.txt", "--trace", "e.jsonl", "--data", "f"},
                                 files),
              "");
    EXPECT_EQ(files.screenshot, "a.png");
    EXPECT_EQ(files.scene, "b.json");
    EXPECT_EQ(files.navMesh, "c.obj");
    EXPECT_EQ(files.inputScript, "d.txt");
    EXPECT_EQ(files.trace, "e.jsonl");
    EXPECT_EQ(files.dataFolder, "f");
}

TEST(PlayOptionsTest, RefusesWhatItCannotRead) {
    // The screenshot pair is refused alone, though the test above accepts it alongside --frames 3
    // and other options.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"}, {"--frames", "-1"}, {"--frames", "ten"}, {"--seconds", "nan"}, {"--seed", "-3"}, {"--fly"},
        {"--navmesh"}, {"--screenshot", "a.png"}, {"--input-script"}, {"--trace", ""}, {"--data"},
    };
    for (const auto& arguments : bad) {
        // Fresh for each list, so nothing from an earlier parse carries over.
        PlayOptions o;
        // Reads arguments[0], so no list may be empty.
        EXPECT_NE(PlayOptions::parse(arguments, o), "") << arguments[0];
    }
}
