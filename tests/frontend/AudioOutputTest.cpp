/*
 * Checks the step between the engine's audio sources and the mixer: the list of voices with their
 * decoded samples and final settings. Sources are set up and played as a game would do it, frames
 * are run, and the list is then read from an output object.
 */
#include "frontend/AudioOutput.h"

#include "engine/audio/Audio.h"
#include "tests/support/EngineTest.h"

using engine::AudioClip;
using engine::AudioSource;

namespace {

class AudioOutputTest : public testsupport::EngineTest {
protected:
    // The path is joined by literal concatenation, so the macro has to expand to a string literal.
    // The missing clip gets no file here.
    void SetUp() override {
        EngineTest::SetUp();
        hum.setFile(VAULTMERE_ASSETS_DIR "/Placeholder/Sounds/Hum.wav");
        click.setFile(VAULTMERE_ASSETS_DIR "/Placeholder/Sounds/Click.wav");
    }
    AudioSource& source(AudioClip& clip) {
        AudioSource& s = engine::createObject("speaker").addComponent<AudioSource>();
        // Off, so that a voice exists only where a test calls play.
        s.setPlayOnEnable(false);
        s.setClip(clip);
        return s;
    }

    AudioClip hum{"Placeholder/Sounds/Hum", 2.0f};
    AudioClip click{"Placeholder/Sounds/Click", 0.06f};
    AudioClip missing{"Sounds/Missing", 1.0f};
};

}  // namespace

// Without opening a sound device: what the mixer would be handed.
TEST_F(AudioOutputTest, TheMixerGetsEveryVoiceWithItsSettingsAndSamples) {
    AudioSource& speaker = source(hum);
    speaker.setLoop(true);
    speaker.setVolume(0.5f);
    speaker.setPitch(1.5f);
    speaker.setPan(-0.25f);
    speaker.play();
    speaker.playOneShot(click, 0.5f);
    engine::audio().setMasterVolume(0.5f);
    frames(2);

    frontend::AudioOutput output;
    const std::vector<frontend::MixVoice> voices = output.currentVoices();
    ASSERT_EQ(voices.size(), 2u);
    const frontend::MixVoice& main = voices[0];
    ASSERT_NE(main.clip, nullptr);
    EXPECT_EQ(main.clip->sampleRate, 22050);
    // The samples come from the file, and two seconds at 22050 make 44100 frames, give or take
    // one.
    EXPECT_NEAR(static_cast<double>(main.clip->frameCount()), 2.0 * 22050, 1.0);
    // Source volume 0.5 times master volume 0.5.
    EXPECT_FLOAT_EQ(main.volume, 0.25f);
    EXPECT_FLOAT_EQ(main.pitch, 1.5f);
    EXPECT_FLOAT_EQ(main.pan, -0.25f);
    EXPECT_TRUE(main.loop);
    EXPECT_DOUBLE_EQ(main.cursor, speaker.time());
    // The one-shot multiplies its own 0.5 on top of source and master, giving 0.125. It does not
    // inherit the loop flag of its source, or it would never end.
    EXPECT_FLOAT_EQ(voices[1].volume, 0.125f);
    EXPECT_FALSE(voices[1].loop);
}

// The source is playing, but a voice without samples is dropped from the list rather than passed
// on with a null clip.
TEST_F(AudioOutputTest, AClipWithoutAReadableFileIsLeftOut) {
    source(missing).play();
    frames(1);
    frontend::AudioOutput output;
    EXPECT_TRUE(output.currentVoices().empty());
}
