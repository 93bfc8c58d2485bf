#include "engine/data/Data.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testsupport::EngineTest;

class PreferenceFlushTest : public EngineTest {};

namespace {

// What another process opening the file would see now.
int storedInt(const char* key) {
    const PreferenceStore reader(preferences().file());
    return reader.getInt(key);
}

}  // namespace

TEST_F(PreferenceFlushTest, AFrameThatChangedTheStoreEndsByWritingIt) {
    preferences().setInt("Point", 40);
    EXPECT_EQ(storedInt("Point"), 0);
    frames(1);
    EXPECT_EQ(storedInt("Point"), 40);
    EXPECT_FALSE(preferences().hasUnsavedChanges());
}

TEST_F(PreferenceFlushTest, PauseAndQuitWriteTheStoreAtOnce) {
    preferences().setInt("Point", 1);
    setApplicationPaused(true);
    EXPECT_EQ(storedInt("Point"), 1);
    preferences().setInt("Point", 2);
    quitApplication();
    EXPECT_EQ(storedInt("Point"), 2);
    EXPECT_TRUE(device().quitRequested());
}

TEST_F(PreferenceFlushTest, TheStoreLivesInThePersistentDataFolder) {
    preferences().setString("Date", "2026-12-26");
    EXPECT_EQ(preferences().file().parent_path(), dataFolder());
}

// A shot a frame that changes the store costs a disk write every half second of the frame clock,
// not every frame; saving still writes at once.
TEST_F(PreferenceFlushTest, FrameEndsWriteTheStoreAtMostEveryHalfSecondOfUnscaledTime) {
    preferences().setInt("Point", 1);
    frames(1);  // the first change goes out with its frame
    EXPECT_EQ(storedInt("Point"), 1);
    time().setScale(0.0f);  // the interval is in unscaled time
    preferences().setInt("Point", 2);
    frames(31);  // half a second is 32 frames
    EXPECT_EQ(storedInt("Point"), 1);
    EXPECT_TRUE(preferences().hasUnsavedChanges());
    frames(1);
    EXPECT_EQ(storedInt("Point"), 2);
    preferences().setInt("Point", 3);
    preferences().save();
    EXPECT_EQ(storedInt("Point"), 3);
}
