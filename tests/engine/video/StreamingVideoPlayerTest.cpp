/*
 * Drives a streaming player that is told its length instead of reading it from a clip, and checks
 * its display switch, its clock and its refusals. The refusals are observed through the engine log
 * and the unchanged state of the player.
 */
#include <limits>

#include "engine/video/StreamingVideoPlayer.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testsupport::EngineTest;

namespace {

class StreamingVideoPlayerTest : public EngineTest {};

// A length of 0 means the stream has no known end, so it plays until it is stopped.
StreamingVideoPlayer& streamPlayer(float length) {
    StreamingVideoPlayer& player = createObject("stream").addComponent<StreamingVideoPlayer>();
    player.setSource("https://example.org/trailer.mp4");
    player.setLength(length);
    return player;
}

}  // namespace

TEST_F(StreamingVideoPlayerTest, TheDisplayFollowsShowDisplay) {
    SceneObject& display = createObject("display");
    StreamingVideoPlayer& player = streamPlayer(0.0f);
    player.setDisplay(display);
    for (bool shown : {false, true, false}) {
        player.showDisplay(shown);
        EXPECT_EQ(display.activeSelf(), shown);
    }

    // A player can outlive its display object, and asking to show it then only leaves a message in
    // the log.
    destroy(display);
    frames(1);
    player.showDisplay(true);
    EXPECT_TRUE(log().contains("no display object"));
}

TEST_F(StreamingVideoPlayerTest, AStreamPlaysToItsLengthOrUntilStoppedWhenItHasNone) {
    struct Case {
        float length;
        int frames;
        bool playing;
    } cases[] = {{0.0f, 64 * 60, true}, {0.5f, 31, true}, {0.5f, 32, false}};
    // A frame is 1/64 s, so a length of 0.5 is reached at frame 32 and the player still runs at
    // 31. The stream without a length is still playing after 64 * 60 frames, a full minute.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << " frames " << c.frames);
        StreamingVideoPlayer& player = streamPlayer(c.length);
        player.play();
        frames(c.frames);
        EXPECT_EQ(player.isPlaying(), c.playing);
        player.stop();
        EXPECT_FALSE(player.isPlaying());
        EXPECT_EQ(player.time(), 0.0f);
        destroy(player.object());
    }
}

TEST_F(StreamingVideoPlayerTest, AStreamRefusesABadLengthAnEmptySourceAndBeingDisabled) {
    StreamingVideoPlayer& player = streamPlayer(2.0f);
    for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        player.setLength(bad);
        EXPECT_EQ(player.length(), 2.0f);
    }
    // One refusal for each of the three bad values, and the length of 2 set at the start survives
    // them all.
    EXPECT_EQ(log().count("length refused"), 3u);

    player.play();
    frames(4);
    player.setEnabled(false);
    EXPECT_FALSE(player.isPlaying());
    player.play();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(log().contains("cannot play while disabled"));

    // Enabled again first, so that the next refusal can only come from the empty source.
    player.setEnabled(true);
    player.setSource("");
    player.play();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(log().contains("play without a source"));
}
