/*
 * Drives AudioSource components through whole frames and compares their state with the voices that
 * audio() reports. The times in the tests rest on a frame of 1/64 s, which a float holds exactly:
 * 16 frames are 0.25 s and a clip of one second ends on frame 64. Sources are made with play on
 * enable off unless a test is about that setting, so playback starts where the test says. A main
 * clip and its one-shots are separate voices of one source, and several tests check how a call on
 * the source touches both.
 */
#include <cmath>
#include <limits>

#include "engine/audio/Audio.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testsupport::EngineTest;
using testsupport::kFrame;

namespace {

class AudioSourceTest : public EngineTest {
protected:
    // Off by default, so a test decides when its source comes alive.
    AudioSource& quietSource(const char* name, AudioClip& clip) {
        SceneObject& object = createObject(name);
        AudioSource& source = object.addComponent<AudioSource>();
        source.setPlayOnEnable(false);
        source.setClip(clip);
        return source;
    }
    // The clip starts at once but its cursor stays at 0 until a frame runs.
    AudioSource& playingSource(const char* name, AudioClip& clip) {
        AudioSource& source = quietSource(name, clip);
        source.play();
        return source;
    }

    // The lengths are in seconds: 64 frames, 32 frames, and none at all for the clip that can
    // never sound.
    AudioClip second{"Sounds/Second", 1.0f};
    AudioClip half{"Sounds/Half", 0.5f};
    AudioClip silent{"Sounds/Silent", 0.0f};
};

// Plays the main clip from a frame step, as game code would.
class Starter : public Component {
public:
    Ref<AudioSource> source;
    void onFrameStep() override {
        // The check keeps a running clip from being started again in each frame.
        if (source && !source->isPlaying()) source->play();
    }
};

}  // namespace

// A row plays for a number of frames, then checks the cursor. At pitch 1, 63 frames leave the clip
// at 63/64 s and the 64th ends it. With loop on, 80 frames are 1.25 s, which wraps to 0.25. Pitch
// 2 moves 2/64 s a frame, so the end comes at frame 32, and pitch -2 does the same because the
// sign is dropped. Pitch 0 plays on without moving. A clip of length 0 is not playing even right
// after play(), loop or not.
TEST_F(AudioSourceTest, TheCursorRunsAtPitchUntilTheEndOfANonLoopingClip) {
    struct Case {
        float length;
        float pitch;
        bool loop;
        int frames;
        bool playing;
        // A clip that has ended reports 0, not its length.
        float time;
    } cases[] = {
        {1.0f, 1.0f, false, 63, true, 63 * kFrame},
        {1.0f, 1.0f, false, 64, false, 0.0f},
        {1.0f, 1.0f, true, 64 + 16, true, 0.25f},
        {1.0f, 2.0f, false, 31, true, 62 * kFrame},
        {1.0f, 2.0f, false, 32, false, 0.0f},
        {1.0f, -2.0f, false, 32, false, 0.0f},
        {1.0f, 0.0f, false, 200, true, 0.0f},
        {0.0f, 1.0f, true, 0, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << " pitch " << c.pitch << " loop " << c.loop
                                        << " frames " << c.frames);
        // The clip lives for one round of the loop, so the source that uses it has to be gone
        // before the round ends.
        AudioClip clip("Sounds/Case", c.length);
        AudioSource& source = quietSource("case", clip);
        source.setPitch(c.pitch);
        source.setLoop(c.loop);
        source.play();
        frames(c.frames);
        EXPECT_EQ(source.isPlaying(), c.playing);
        EXPECT_FLOAT_EQ(source.time(), c.time);
        // A source that has ended holds no voice, so the count follows isPlaying().
        EXPECT_EQ(audio().voices().size(), c.playing ? 1u : 0u);
        destroy(source.object());
        // destroy() takes effect at the end of a frame. Without this one the old source would
        // still be there in the next row and could add a voice to its count.
        frames(1);
    }
}

// The starter calls play() in its frame step, in the middle of a frame. The clip must not be moved
// by the rest of that frame, or it would lose 1/64 s at its start.
TEST_F(AudioSourceTest, ASoundStartedDuringAFrameFirstMovesInTheNextFrame) {
    AudioSource& source = quietSource("speaker", second);
    createObject("starter").addComponent<Starter>().source = source;
    frames(1);
    ASSERT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
    frames(64);
    // The clip ends in the last of the 64 frames, after the starter has had its step and seen it
    // still playing. One more frame would let the starter play it again.
    EXPECT_FALSE(source.isPlaying());
}

// The cursor follows unscaled time: 16 frames are 0.25 s of sound although game time stands still.
TEST_F(AudioSourceTest, SoundsGoOnAtTimeScaleZero) {
    AudioSource& source = playingSource("speaker", second);
    time().setScale(0.0f);
    frames(16);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.25f);
}

// A voice is as loud as source volume times master volume, and a one-shot is scaled by its own
// factor as well: at master 0.5 the main clip has 0.5 * 0.5 = 0.25 and the one-shot 0.125. The
// master is clamped to 0 to 1. The order of the rows matters, since not-a-number is refused and
// leaves the 0 of the row before it.
TEST_F(AudioSourceTest, MasterVolumeScalesEveryVoice) {
    AudioSource& source = playingSource("speaker", second);
    source.setVolume(0.5f);
    source.playOneShot(half, 0.5f);
    struct Case {
        float master;
        float expected;
        float mainVolume;
    } cases[] = {{0.5f, 0.5f, 0.25f}, {2.0f, 1.0f, 0.5f}, {-1.0f, 0.0f, 0.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.master);
        audio().setMasterVolume(c.master);
        EXPECT_EQ(audio().masterVolume(), c.expected);
        const std::vector<AudioVoice> voices = audio().voices();
        // The main clip comes first and the one-shot second; the checks below go by that order.
        ASSERT_EQ(voices.size(), 2u);
        EXPECT_FLOAT_EQ(voices[0].volume, c.mainVolume);
        EXPECT_FLOAT_EQ(voices[1].volume, c.mainVolume * 0.5f);
    }
    EXPECT_TRUE(log().contains("master volume refused"));
}

// Mute takes away the volume and not the voice: the cursor moves on, so after unmuting the sound
// is where it would have been anyway.
TEST_F(AudioSourceTest, AMutedSourcePlaysOnWithASilentVoice) {
    AudioSource& source = playingSource("speaker", second);
    source.setMute(true);
    frames(16);
    const std::vector<AudioVoice> voices = audio().voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].volume, 0.0f);
    EXPECT_FLOAT_EQ(voices[0].cursor, 0.25f);
    EXPECT_TRUE(source.isPlaying());
    source.setMute(false);
    EXPECT_EQ(audio().voices()[0].volume, 1.0f);
}

// The first shot is 16 frames old when the second starts, so their cursors stand at 0.25 and 0.
// Voices are listed in the order they were started, which is how the test tells them apart.
TEST_F(AudioSourceTest, OneShotsOverlapEndOnTheirOwnAndLeaveTheMainClipAlone) {
    AudioSource& source = quietSource("speaker", second);
    source.playOneShot(second);
    frames(16);
    source.playOneShot(half, 0.5f);
    EXPECT_FALSE(source.isPlaying());  // one-shots are not the main clip

    std::vector<AudioVoice> voices = audio().voices();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_FLOAT_EQ(voices[0].cursor, 0.25f);
    EXPECT_EQ(voices[1].cursor, 0.0f);
    EXPECT_EQ(voices[1].clip, &half);
    EXPECT_TRUE(voices[1].oneShot && !voices[1].loop);

    frames(32);  // the half-second shot ends; the first is at 0.75 s
    voices = audio().voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].clip, &second);
    // The first shot goes from 0.75 s to its end at 1 s. No stop() is needed to be rid of it.
    frames(16);
    EXPECT_TRUE(audio().voices().empty());
}

TEST_F(AudioSourceTest, StopEndsOneShotsAndPauseHoldsThemWithTheMainClip) {
    AudioSource& source = playingSource("speaker", second);
    source.playOneShot(second);
    frames(8);
    source.pause();
    frames(8);
    EXPECT_FALSE(source.isPlaying());
    // Held sounds are not listed as voices, though they are not lost.
    EXPECT_TRUE(audio().voices().empty());
    source.unpause();
    EXPECT_TRUE(source.isPlaying());
    // The 8 frames before the pause give 0.125 s, for the main clip and the one-shot alike; the 8
    // frames spent paused add nothing.
    for (const AudioVoice& voice : audio().voices()) EXPECT_FLOAT_EQ(voice.cursor, 0.125f);

    source.stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);
    EXPECT_TRUE(audio().voices().empty());
}

// A missing clip is worth a log line; a clip of length 0 is a valid one that has nothing to sound.
TEST_F(AudioSourceTest, AOneShotWithoutAClipOrOfLengthZeroMakesNoVoice) {
    AudioSource& source = quietSource("speaker", second);
    source.playOneShot(nullptr);
    EXPECT_TRUE(log().contains("one-shot without a clip"));
    source.playOneShot(silent);
    frames(1);
    EXPECT_TRUE(audio().voices().empty());
}

TEST_F(AudioSourceTest, PlayOnEnableStartsFromZeroEachTimeTheSourceComesAlive) {
    SceneObject& object = createObject("speaker");
    // Inactive while the clip is set, so the source has something to play at the moment it comes
    // alive.
    object.setActive(false);
    AudioSource& source = object.addComponent<AudioSource>();
    source.setClip(second);
    object.setActive(true);
    EXPECT_TRUE(source.isPlaying());
    frames(16);

    // Disabling stops the clip and does not pause it: the 0.25 s played so far are dropped, and
    // enabling starts from 0.
    source.setEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    source.setEnabled(true);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0f);

    // The setting counts at the moment of coming alive, so turning it off now keeps the next
    // activation silent.
    source.setPlayOnEnable(false);
    object.setActive(false);
    object.setActive(true);
    EXPECT_FALSE(source.isPlaying());
}

// Three ways to silence a source must have one result: playback ends, the source leaves the list
// of live sources, and later calls to play are refused with a log line. The rows hold plain
// function pointers, which lambdas without captures convert to.
TEST_F(AudioSourceTest, ADisabledOrInactiveSourceIsSilentAndRefusesToPlay) {
    struct Case {
        const char* what;
        void (*silence)(AudioSource&);
    } cases[] = {
        {"source disabled", [](AudioSource& s) { s.setEnabled(false); }},
        {"object inactive", [](AudioSource& s) { s.object().setActive(false); }},
        {"parent inactive",
         [](AudioSource& s) {
             SceneObject& parent = createObject("parent");
             s.transform().setParent(&parent.transform());
             parent.setActive(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioSource& source = playingSource("speaker", second);
        source.setLoop(true);
        source.playOneShot(half);
        // With the 4 frames after the call this makes 0.125 s, shorter than either clip, so the
        // silence cannot come from a clip running out.
        frames(4);
        c.silence(source);
        frames(4);
        EXPECT_FALSE(source.isPlaying());
        EXPECT_EQ(source.time(), 0.0f);
        EXPECT_TRUE(audio().voices().empty());
        EXPECT_TRUE(audio().sources().empty());

        log().clear();
        source.play();
        source.playOneShot(half);
        // One line for each of the two refused calls. The log was cleared just before, so the
        // count is exact.
        EXPECT_EQ(log().count("while disabled or on an inactive object"), 2u);
        EXPECT_TRUE(audio().voices().empty());
        // In the parent case the root is the parent, and destroying it takes the source along; in
        // the other two the root is the source's own object.
        destroy(source.object().transform().root().object());
        frames(1);
    }
}

// All rows work on one source, so a refused value must leave what the row before it set:
// not-a-number keeps volume 0, infinity keeps pan -1, minus infinity keeps pitch 0.5. Finite
// values are never refused here: volume is clamped to 0 to 1, pan to its lower end -1, and a
// negative pitch loses its sign.
TEST_F(AudioSourceTest, SettingsOutOfRangeAreClampedAndNonNumbersRefused) {
    AudioSource& source = quietSource("speaker", second);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        void (AudioSource::*set)(float);
        float (AudioSource::*get)() const;
        float value;
        float expected;
    } cases[] = {
        {&AudioSource::setVolume, &AudioSource::volume, 1.5f, 1.0f},
        {&AudioSource::setVolume, &AudioSource::volume, -0.5f, 0.0f},
        {&AudioSource::setVolume, &AudioSource::volume, nan, 0.0f},
        {&AudioSource::setPan, &AudioSource::pan, -3.0f, -1.0f},
        {&AudioSource::setPan, &AudioSource::pan, inf, -1.0f},
        {&AudioSource::setPitch, &AudioSource::pitch, -0.5f, 0.5f},
        {&AudioSource::setPitch, &AudioSource::pitch, -inf, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        (source.*c.set)(c.value);
        EXPECT_EQ((source.*c.get)(), c.expected);
    }
    EXPECT_EQ(log().count("refused: not a finite number"), 3u);
}

TEST_F(AudioSourceTest, ACopyTakesTheSettingsButNotThePlayback) {
    AudioSource& source = playingSource("speaker", second);
    source.setVolume(0.25f);
    source.setLoop(true);
    // Half a second in, so a copy that took over the playback would be seen to be playing.
    frames(32);
    AudioSource& copy = *instantiate(source.object()).getComponent<AudioSource>();
    EXPECT_EQ(copy.volume(), 0.25f);
    EXPECT_TRUE(copy.loop());
    EXPECT_FALSE(copy.isPlaying());
    // The list holds live sources, whether they sound or not: the silent copy counts.
    EXPECT_EQ(audio().sources().size(), 2u);
}
