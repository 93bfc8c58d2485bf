/*
 * Checks what surrounds a single sound: the record that audio() keeps of playback calls, a source
 * that is read from a scene file with a real clip file behind it, and control of a source by
 * method name. The record holds the frame, the names and the settings at the time of the call, so
 * a test can compare it with a list of expected entries. For the scene file the test writes a
 * small wave file of silence and points the assets folder at it before it loads.
 */
#include <fstream>

#include "engine/audio/Audio.h"
#include "engine/data/Data.h"
#include "engine/data/SceneFile.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testsupport::EngineTest;

namespace {

// Lowest byte first, whatever the byte order of the machine: 8000 is 0x1F40 and gives 40 1F 00 00
// for size 4. The size may be at most 4, as a shift by 32 or more is undefined for this type.
std::string littleEndian(uint32_t value, int size) {
    std::string bytes;
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    return bytes;
}

// Mono, 16 bits.
std::string waveFile(uint32_t sampleRate, uint32_t samples) {
    // Two bytes a sample: 4000 samples make 8000 bytes, and at 8000 samples a second they last 0.5
    // s.
    const uint32_t dataBytes = samples * 2;
    // The first size counts what follows it, which is 36 bytes of header and then the samples. The
    // format part says uncompressed, one channel, the rate, bytes per second, bytes per sample and
    // bits per sample; these have to agree with each other.
    return "RIFF" + littleEndian(36 + dataBytes, 4) + "WAVE" + "fmt " + littleEndian(16, 4) + littleEndian(1, 2) +
           littleEndian(1, 2) + littleEndian(sampleRate, 4) + littleEndian(sampleRate * 2, 4) + littleEndian(2, 2) +
           littleEndian(16, 2) + "data" + littleEndian(dataBytes, 4) + std::string(dataBytes, '\0');
}

SceneObject& loadScene(const std::string& text) {
    classOf<AudioSource>();  // scene files name only registered classes
    SceneFile::Result read = SceneFile::read(text, "test.scene.json");
    EXPECT_TRUE(read.ok()) << read.error;
    SceneFile::addToActiveScene(read.roots);
    // Gives back the first root. A text that yields no roots ends in an exception from at(), not
    // in a bad reference.
    return *read.roots.at(0);
}

class AudioSystemTest : public EngineTest {};

}  // namespace

// Frame numbers count the frames already run: play() comes before the first and gets 0, the calls
// after frames(2) get 2, those after one more get 3. Pausing and stopping make one entry each, for
// the main clip, though a one-shot is held and ended with it. The one-shot's volume is the
// source's 0.5 times its own 0.5.
TEST_F(AudioSystemTest, EveryCallThatChangesPlaybackIsRecorded) {
    AudioClip song("Music/Song", 4.0f);
    AudioClip click("Sounds/Click", 0.25f);
    SceneObject& object = createObject("radio");
    AudioSource& source = object.addComponent<AudioSource>();
    source.setClip(song);
    source.setVolume(0.5f);
    source.setPitch(1.5f);
    source.setPan(-0.25f);
    audio().setMasterVolume(0.5f);  // the record is of the source, before the master volume

    source.play();
    frames(2);
    source.playOneShot(click, 0.5f);
    source.pause();
    source.pause();  // already paused: no entry
    frames(1);
    source.unpause();
    source.stop();
    source.stop();  // nothing sounds: no entry

    struct Expected {
        uint64_t frame;
        const char* clip;
        AudioAction kind;
        float volume;
    } expected[] = {
        {0, "Song", AudioAction::Play, 0.5f},    {2, "Click", AudioAction::OneShot, 0.25f},
        {2, "Song", AudioAction::Pause, 0.5f},   {3, "Song", AudioAction::Unpause, 0.5f},
        {3, "Song", AudioAction::Stop, 0.5f},
    };
    const auto& record = audio().record();
    // Stops the test on a wrong count, because the loop below uses the index for both lists.
    ASSERT_EQ(record.size(), std::size(expected));
    for (size_t i = 0; i < record.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(record[i].frame, expected[i].frame);
        EXPECT_EQ(record[i].objectName, "radio");
        EXPECT_EQ(record[i].clipName, expected[i].clip);
        EXPECT_EQ(record[i].kind, expected[i].kind);
        EXPECT_FLOAT_EQ(record[i].volume, expected[i].volume);
        EXPECT_FLOAT_EQ(record[i].pitch, 1.5f);
        EXPECT_FLOAT_EQ(record[i].pan, -0.25f);
    }
    audio().clearRecord();
    EXPECT_TRUE(audio().record().empty());
}

TEST_F(AudioSystemTest, DisablingAPlayingSourceRecordsItsStop) {
    AudioClip song("Music/Song", 4.0f);
    SceneObject& object = createObject("radio");
    object.setActive(false);
    // Set while inactive; the source then has its clip when the activation below plays it.
    object.addComponent<AudioSource>().setClip(song);
    object.setActive(true);   // plays on enable
    object.setActive(false);  // stops
    // Already inactive, so nothing changes and no third entry may appear.
    object.setActive(false);
    const auto& record = audio().record();
    ASSERT_EQ(record.size(), 2u);
    EXPECT_EQ(record[0].kind, AudioAction::Play);
    EXPECT_EQ(record[1].kind, AudioAction::Stop);
}

// The pitch of -2 in the file goes through the same rule as the setter and becomes 2. The clip of
// 0.5 s therefore lasts 0.25 s, which is 16 frames: it plays after 15 and has ended after one
// more.
TEST_F(AudioSystemTest, ASourceFromASceneFilePlaysItsClipWhenItComesAlive) {
    const std::filesystem::path root = testsupport::freshTestFolder("audio-assets");
    std::filesystem::create_directories(root / "Sounds");
    std::ofstream(root / "Sounds/Chime.wav", std::ios::binary) << waveFile(8000, 4000);  // half a second
    DataFolders folders = dataFolders();
    folders.assets = root;
    // Must come before the scene is read, since "Sounds/Chime" is looked up in the assets folder.
    setDataFolders(folders);

    SceneObject& object = loadScene(R"({"objects": [{"id": 1, "name": "Bell", "components": [{"class": "AudioSource",
        "fields": {"clip": {"asset": "Sounds/Chime"}, "volume": 0.75, "pitch": -2, "pan": 0.5}}]}]})");
    AudioSource& source = *object.getComponent<AudioSource>();
    ASSERT_TRUE(source.clip());
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.volume(), 0.75f);
    EXPECT_EQ(source.pitch(), 2.0f);
    EXPECT_EQ(source.pan(), 0.5f);
    EXPECT_EQ(audio().record().at(0).clipName, "Chime");

    frames(15);
    EXPECT_TRUE(source.isPlaying());
    frames(1);
    EXPECT_FALSE(source.isPlaying());
}

// The rows form one sequence on one source: "unpause" can play only because "pause" came before
// it.
TEST_F(AudioSystemTest, MethodsByNameDriveASource) {
    AudioClip song("Music/Song", 4.0f);
    AudioSource& source = createObject("radio").addComponent<AudioSource>();
    source.setClip(song);
    struct Case {
        const char* method;
        bool playing;
    } cases[] = {{"play", true}, {"pause", false}, {"unpause", true}, {"stop", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // True means that a method of that name was found.
        EXPECT_TRUE(source.callMethod(c.method));
        EXPECT_EQ(source.isPlaying(), c.playing);
    }
}
