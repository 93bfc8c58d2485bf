/*
 * Exercises the clip-based video player by stepping engine frames of 1/64 s and reading back its
 * clock, picture number and log. The tests cover how playback starts, by a call, by enabling or
 * after preparation, and how it ends, by length, stop or disabling. They also cover what belongs
 * to the clip rather than the player: track mutes and the prepared state are lost when another
 * clip is set.
 */
#include <fstream>

#include "engine/data/Data.h"
#include "engine/data/SceneFile.h"
#include "engine/video/VideoPlayer.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testsupport::EngineTest;
using testsupport::kFrame;

namespace {

class VideoPlayerTest : public EngineTest {
protected:
    // The player is already enabled when it gets the clip. The clip is passed by reference, so the
    // tests keep it alive for as long as the player uses it.
    VideoPlayer& playerOf(VideoClip& clip) {
        VideoPlayer& player = createObject("screen").addComponent<VideoPlayer>();
        player.setClip(clip);
        return player;
    }

    // One second long with two audio tracks, so the valid track numbers are 0 and 1.
    VideoClip intro{"Videos/Intro", 1.0f, 640, 360, 2};
};

}  // namespace

TEST_F(VideoPlayerTest, TheClockStopsAtTheLengthUnlessTheClipLoops) {
    struct Case {
        float length;
        bool loop;
        int frames;
        bool playing;
        float time;
        int frame;
    } cases[] = {
        {1.0f, false, 63, true, 63 * kFrame, 29},
        {1.0f, false, 64, false, 1.0f, 30},
        {1.0f, true, 64 + 16, true, 0.25f, 7},
        {0.0f, false, 0, false, 0.0f, 0},
    };
    // The expected picture numbers follow from 30 pictures a second, rounded down: 63/64 s gives
    // 29.53 and so 29, and 0.25 s gives 7.5 and so 7. The looping case runs 80 frames, or 1.25 s,
    // and wraps to 0.25. A clip of length 0 is not playing even before the first frame.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << " loop " << c.loop << " frames " << c.frames);
        VideoClip clip("Videos/Case", c.length, 64, 64, 1);
        VideoPlayer& player = playerOf(clip);
        player.setLoop(c.loop);
        player.play();
        frames(c.frames);
        EXPECT_EQ(player.isPlaying(), c.playing);
        EXPECT_FLOAT_EQ(player.time(), c.time);
        EXPECT_EQ(player.frame(), c.frame);
        destroy(player.object());
        frames(1);
    }
}

// Sixteen frames are 0.25 s. The paused frames add nothing, so the second run ends at 0.5 rather
// than 0.75.
TEST_F(VideoPlayerTest, PauseHoldsTheClockInUnscaledTimeAndStopRewinds) {
    VideoPlayer& player = playerOf(intro);
    // A scale of 0 freezes scaled game time, so any progress below must come from unscaled time.
    time().setScale(0.0f);
    player.play();
    frames(16);
    player.pause();
    frames(16);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FLOAT_EQ(player.time(), 0.25f);
    player.play();  // resumes
    frames(16);
    EXPECT_FLOAT_EQ(player.time(), 0.5f);
    player.stop();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.time(), 0.0f);
}

TEST_F(VideoPlayerTest, EachAudioTrackMutesOnItsOwn) {
    VideoPlayer& player = playerOf(intro);
    player.setTrackMute(1, true);
    EXPECT_FALSE(player.trackMuted(0));
    EXPECT_TRUE(player.trackMuted(1));

    // The numbers just outside the valid range on either side, for a clip with two tracks.
    for (int track : {-1, 2}) {
        SCOPED_TRACE(track);
        log().clear();
        player.setTrackMute(track, true);
        EXPECT_FALSE(player.trackMuted(track));
        // The log was cleared for this track, so the two messages come from the setter and the
        // query together: asking about a bad track is reported as well as setting it.
        EXPECT_EQ(log().count("no audio track"), 2u);
    }

    // The new clip also has two tracks, so track 1 is valid and reads unmuted because the mute was
    // dropped, not because the number is out of range.
    VideoClip other("Videos/Other", 1.0f, 64, 64, 2);
    player.setClip(other);
    EXPECT_FALSE(player.trackMuted(1));
}

TEST_F(VideoPlayerTest, APlayerPlaysWhenEnabledAndStopsWhenDisabled) {
    SceneObject& object = createObject("screen");
    // Inactive before the component is added, so that the player does not start out enabled.
    object.setActive(false);
    VideoPlayer& player = object.addComponent<VideoPlayer>();
    player.setClip(intro);
    player.play();
    EXPECT_TRUE(log().contains("cannot play while disabled"));
    // Activation starts playback because playing on enable is on by default. The refused call
    // above is not what starts it, as the end of this test shows.
    object.setActive(true);
    EXPECT_TRUE(player.isPlaying());
    frames(16);

    player.setEnabled(false);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.time(), 0.0f);
    player.setEnabled(true);
    EXPECT_TRUE(player.isPlaying());
    // One frame is enough to tell a restart from a resume: the clock reads a single frame, not the
    // 16 frames played before plus one.
    frames(1);
    EXPECT_FLOAT_EQ(player.time(), kFrame);

    // With the switch off, enabling leaves the player stopped, although it was playing before it
    // was disabled.
    player.setPlayOnEnable(false);
    player.setEnabled(false);
    player.setEnabled(true);
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(VideoPlayerTest, APlayerFromASceneFilePlaysItsClip) {
    const std::filesystem::path root = testsupport::freshTestFolder("video-assets");
    std::filesystem::create_directories(root / "Videos");
    // The scene below names the asset "Videos/Logo", which is this path without its .video.json
    // ending. The length, size and track count of the clip come from this file.
    std::ofstream(root / "Videos/Logo.video.json") << R"({"length": 0.5, "width": 320, "height": 240, "audioTracks": 1})";
    DataFolders folders = dataFolders();
    folders.assets = root;
    setDataFolders(folders);

    classOf<VideoPlayer>();  // scene files name only registered classes
    SceneFile::Result read = SceneFile::read(R"({"objects": [{"id": 1, "name": "Screen", "components": [
        {"class": "VideoPlayer", "fields": {"clip": {"asset": "Videos/Logo"}, "loop": true}}]}]})", "video.scene.json");
    ASSERT_TRUE(read.ok()) << read.error;
    SceneFile::addToActiveScene(read.roots);
    VideoPlayer& player = *read.roots[0]->getComponent<VideoPlayer>();
    ASSERT_TRUE(player.clip());
    EXPECT_EQ(player.clip()->audioTracks(), 1);
    // Forty frames are 0.625 s, which wraps past the length of 0.5 to 0.125. That takes both the
    // length from the asset file and the loop field from the scene, and no call to play.
    frames(40);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_FLOAT_EQ(player.time(), 0.125f);
}

namespace {

// Counts the completions it hears.
class PrepareListener : public Component {
public:
    int heard = 0;
    void completed() { ++heard; }
};

}  // namespace

// The three cases separate the two conditions: with a clip but no playing on enable the player
// gets ready and stays still, and without a clip the request does not complete, so nothing is
// heard or played.
TEST_F(VideoPlayerTest, APreparedClipIsReadyInTheNextFrameStepAndPlaysThenIfItPlaysWhenEnabled) {
    struct Case {
        bool clip;
        bool playOnEnable;
        bool prepared;
        bool playing;
    } cases[] = {{true, true, true, true}, {true, false, true, false}, {false, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "clip " << c.clip << " playOnEnable " << c.playOnEnable);
        VideoPlayer& player = createObject("screen").addComponent<VideoPlayer>();
        PrepareListener& listener = player.object().addComponent<PrepareListener>();
        player.prepareCompleted.add(listener, &PrepareListener::completed);
        player.setPlayOnEnable(c.playOnEnable);
        if (c.clip) player.setClip(intro);
        // Preparation is never finished inside the call, even for a clip that is already set.
        // Listeners therefore have until the next frame to be added.
        player.prepare();
        EXPECT_FALSE(player.isPrepared());
        frames(1);
        EXPECT_EQ(player.isPrepared(), c.prepared);
        EXPECT_EQ(listener.heard, c.prepared ? 1 : 0);
        EXPECT_EQ(player.isPlaying(), c.playing);
        frames(1);
        EXPECT_EQ(listener.heard, c.prepared ? 1 : 0);  // once
        destroy(player.object());
        frames(1);
    }
}

// The request is made before there is a clip and is not repeated: it stays open through two frames
// and is met in the frame after setClip. Being prepared belongs to the clip, so replacing it
// clears the state at once.
TEST_F(VideoPlayerTest, ARequestToPrepareWaitsForAClipAndANewClipIsNoLongerPrepared) {
    VideoPlayer& player = createObject("screen").addComponent<VideoPlayer>();
    player.setPlayOnEnable(false);
    player.prepare();
    frames(2);
    EXPECT_FALSE(player.isPrepared());
    player.setClip(intro);
    frames(1);
    EXPECT_TRUE(player.isPrepared());
    VideoClip other("Videos/Other", 2.0f, 64, 64, 1);
    player.setClip(other);
    EXPECT_FALSE(player.isPrepared());
}
