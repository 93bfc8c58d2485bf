/*
 * Checks that a baked mesh is kept in a file under the data folder, taken up by a later run and
 * baked anew when the file is damaged. nextRun stands for a restart: it resets the engine but
 * points it at the same folder. The scene has to be registered and loaded again afterwards, which
 * loadYard does.
 */
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/data/Data.h"
#include "tests/engine/nav/NavScenery.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using navtest::levelBox;
using navtest::squareFloor;

namespace {

namespace fs = std::filesystem;

// A yard baked by one run and loaded again by the next, both with this test's data folder.
class NavBakeFileTest : public testsupport::EngineTest {
protected:
    void loadYard() {
        scenes().add("Yard", [] {
            squareFloor();
            levelBox("Crate", {0, 1, 0}, {2, 2, 2});
        });
        // The bake happens within the frames that follow the load, so the counts are read only
        // after them.
        scenes().load("Yard");
        frames();
    }
    void nextRun() {
        resetEngine();
        DataFolders folders = DataFolders::defaults();
        folders.persistentData = dataFolder();
        setDataFolders(folders);
    }
    // The iterator throws when the folder does not exist, so a bake has to come first.
    std::vector<fs::path> cacheFiles() const {
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(dataFolder() / "NavCache")) {
            files.push_back(entry.path());
        }
        return files;
    }
    static void expectPathAroundTheCrate() {
        NavPath path;
        // Stops only this helper on failure; the calling test goes on.
        ASSERT_TRUE(computePath({-5, 0, 0}, {5, 0, 0}, kAllNavAreas, path));
        EXPECT_EQ(path.status, NavPathStatus::Complete);
        EXPECT_GE(path.corners.size(), 3u);
    }
};

}  // namespace

TEST_F(NavBakeFileTest, ASecondRunLoadsTheBakeTheFirstLeftInTheDataFolder) {
    loadYard();
    EXPECT_EQ(navigation().bakeCount(), 1);
    ASSERT_EQ(cacheFiles().size(), 1u);

    nextRun();
    loadYard();
    // Zero bakes with a mesh present means it came from the file.
    EXPECT_EQ(navigation().bakeCount(), 0);
    ASSERT_TRUE(navigation().hasMesh());
    expectPathAroundTheCrate();
}

TEST_F(NavBakeFileTest, ATornOrAlteredFileIsBakedAgainAndReplaced) {
    loadYard();
    const fs::path file = cacheFiles().front();
    const auto size = fs::file_size(file);
    // The second turn damages the file that the first turn's new bake wrote.
    for (const bool torn : {true, false}) {
        if (torn) {
            fs::resize_file(file, size / 2);
        } else {
            // Changes the third byte from the end and keeps the length, so a size check alone
            // would not notice. The stream closes with this block, before the next run reads the
            // file.
            std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
            bytes.seekp(static_cast<std::streamoff>(size - 3));
            bytes.put('\x5a');
        }
        nextRun();
        loadYard();
        EXPECT_EQ(navigation().bakeCount(), 1) << (torn ? "torn" : "altered");
        expectPathAroundTheCrate();
        EXPECT_EQ(fs::file_size(file), size);
    }
}
