/*
 * Plays generated sounds through MusicMgr and follows its shared sound object and its list of
 * sources. The fixture writes two silent WAVE files and points the asset folder at them, so clips
 * load from disk as in the game. PlaySound answers later, through a callback, so each test runs
 * frames before it looks at the sources. The remaining tests watch sources leave the list when
 * they finish, lose their object or have no clip.
 */
#include <fstream>

#include "engine/data/Data.h"
#include "game/framework/MusicMgr.h"
#include "tests/support/EngineTest.h"

using testsupport::EngineTest;

namespace {

// Writes the lowest byte first: le(44, 4) gives the bytes 44, 0, 0, 0. The size may be at most 4,
// since a uint32_t cannot be shifted by 32 bits or more.
std::string le(uint32_t value, int size) {
    std::string bytes;
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    return bytes;
}

// A mono 16-bit WAVE file at 64 samples a second, so lengths are whole frames.
std::string waveFile(uint32_t samples) {
    // Two bytes a sample. For 4 samples that is 8 bytes of data and a RIFF size of 36 + 8 = 44;
    // the header's 128 is the byte rate, 64 samples times 2.
    const uint32_t dataBytes = samples * 2;
    return "RIFF" + le(36 + dataBytes, 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(64, 4) +
           le(128, 4) + le(2, 2) + le(16, 2) + "data" + le(dataBytes, 4) + std::string(dataBytes, '\0');
}

class MusicTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const std::filesystem::path assets = testsupport::freshTestFolder("assets");
        // An ofstream does not create missing folders, so this has to come before the files.
        std::filesystem::create_directories(assets / "Source");
        std::ofstream(assets / "Source" / "Botton.wav", std::ios::binary) << waveFile(4);   // 4 frames
        std::ofstream(assets / "Source" / "Long.wav", std::ios::binary) << waveFile(64);    // 64 frames
        // Changes a copy and hands it back, so the other folders stay as the base fixture set
        // them.
        engine::DataFolders folders = engine::dataFolders();
        folders.assets = assets;
        engine::setDataFolders(folders);
    }
};

}  // namespace

TEST_F(MusicTest, TwoSoundsAskedForBeforeTheClipArrivesShareOneSoundObject) {
    MusicMgr& music = MusicMgr::instance();
    std::vector<engine::AudioSource*> sources;
    music.PlaySound("Source/Botton", false, [&](engine::AudioSource* s) { sources.push_back(s); });
    // Asked for before any frame runs, so the first clip has not arrived and no source exists yet.
    music.PlaySound("Source/Botton", false, [&](engine::AudioSource* s) { sources.push_back(s); });
    frames(2);
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_NE(sources[0], sources[1]);
    EXPECT_EQ(&sources[0]->object(), &sources[1]->object());
    EXPECT_EQ(sources[0]->object().name(), "Sound");
    // Counts objects by name, so a second sound object left without a source would be found too.
    int soundObjects = 0;
    engine::scenes().visitObjects([&](engine::SceneObject& o) {
        soundObjects += o.name() == "Sound";
        return true;
    });
    EXPECT_EQ(soundObjects, 1);
}

TEST_F(MusicTest, AFinishedSourceIsRemovedInTheNextFrameTheFirstOneIncluded) {
    MusicMgr& music = MusicMgr::instance();
    music.PlaySound("Source/Botton", false);
    music.PlaySound("Source/Long", false);
    frames(2);
    ASSERT_EQ(music.soundList.size(), 2u);
    // A Ref turns false once its component is destroyed, so it can be tested after the removal.
    const engine::Ref<engine::AudioSource> shortOne = music.soundList[0];
    // Eight frames in all: the 4-frame sound is over, the 64-frame one still plays and moves up to
    // index 0.
    frames(6);
    EXPECT_FALSE(shortOne);
    ASSERT_EQ(music.soundList.size(), 1u);
    EXPECT_EQ(music.soundList[0]->clip()->name(), "Long");
}

TEST_F(MusicTest, ASoundObjectGoneWithItsSceneIsMadeAnewAndGoneSourcesAreDropped) {
    engine::scenes().add("level", [] {});
    MusicMgr& music = MusicMgr::instance();
    // The sound lasts 64 frames and only four pass before the list is checked, so its source is
    // dropped for its lost object, not for having finished.
    music.PlaySound("Source/Long", true);
    frames(2);
    engine::scenes().load("level");
    frames(1);
    EXPECT_FALSE(music.soundObj);
    frames(1);
    EXPECT_TRUE(music.soundList.empty());
    // No such file exists. The sound object is made all the same, but its source has nothing to
    // play and leaves the list.
    music.PlaySound("Source/Nothing", false);
    frames(2);
    EXPECT_TRUE(music.soundObj);
    frames(1);
    EXPECT_TRUE(music.soundList.empty());  // a source without a clip is not playing
}
