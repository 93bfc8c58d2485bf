/*
 * Checks the saving and loading of named JSON records, where a read-only assets folder is looked
 * in before the saves folder. The fixture gives each test its own root with both folders beneath
 * it but creates neither, so a test can also see whether anything was made there. Saves go through
 * a temporary file that is renamed into place, and much of the checking is on the bytes and names
 * left on disk: the old record must survive a failed save, and stray temporaries must go.
 */
#include "engine/data/RecordFiles.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tests/support/EngineTest.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    // Parent folders are made as needed, so tests can put files in the assets or saves folder
    // before anything else has created it.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    // A missing folder counts as empty; iterating over it would throw.
    if (!fs::exists(folder)) return names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    // Directory order is unspecified, so the names are sorted for comparison with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

class RecordFilesTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() /
                ("records-" + std::to_string(::getpid()) + "-" + info->name());
        // A run that was killed may have left a folder under a process id that is now in use
        // again.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override {
        fs::remove_all(root_);
        EngineTest::TearDown();
    }

    fs::path assets() const { return root_ / "assets"; }
    fs::path saves() const { return root_ / "saves"; }
    // Returns a new object at each call, so a load after a save does not depend on anything kept
    // in the object that saved.
    RecordFiles files() const { return RecordFiles(assets(), saves()); }

    fs::path root_;
};

}  // namespace

TEST_F(RecordFilesTest, FloatsAreSavedInTheirShortestFormAndReadBackExactly) {
    const std::vector<std::pair<float, std::string>> cases = {
        {0.1f, "0.1"}, {12.5f, "12.5"}, {-3e-7f, "-3e-07"}, {1.0f / 3, "0.33333334"}, {1.0f, "1.0"},
    };
    for (const auto& [value, text] : cases) {
        // Widened to a double, 0.1f would print as 0.10000000149011612. floatValue has to give the
        // shortest text that still reads back as the same float, so 0.1 here and 0.33333334 for a
        // third.
        ASSERT_TRUE(files().save("floats", {{"y", RecordFiles::floatValue(value)}}));
        EXPECT_EQ(readBytes(saves() / "floats.json"), "{\"y\":" + text + "}\n");
        const std::optional<nlohmann::json> loaded = files().load("floats");
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(loaded->at("y").get<float>(), value) << text;
    }
}

TEST_F(RecordFilesTest, ARecordRoundTripsOnOneLineWithNoTemporaryFileLeft) {
    const nlohmann::json record = {
        {"level", 3}, {"name", "Ada ✓"}, {"speeds", {RecordFiles::floatValue(0.1f), RecordFiles::floatValue(2.5f)}},
        {"nested", {{"on", true}}},
    };
    ASSERT_TRUE(files().save("progress-1", record));
    EXPECT_EQ(files().load("progress-1"), record);

    const std::string text = readBytes(saves() / "progress-1.json");
    // The first newline found is also the last character, so the record is one line with a single
    // newline at its end.
    EXPECT_EQ(text.find('\n'), text.size() - 1);
    EXPECT_EQ(namesIn(saves()), std::vector<std::string>{"progress-1.json"});
}

TEST_F(RecordFilesTest, StreamingAssetsWinOverPersistentData) {
    // The same name then exists in both folders with different contents, so the result shows which
    // one was read.
    writeBytes(assets() / "rules.json", R"({"from":"assets"})");
    ASSERT_TRUE(files().save("rules", {{"from", "saves"}}));
    EXPECT_EQ(files().load("rules"), nlohmann::json({{"from", "assets"}}));

    ASSERT_TRUE(files().save("only_saved", {{"from", "saves"}}));
    EXPECT_EQ(files().load("only_saved"), nlohmann::json({{"from", "saves"}}));
}

TEST_F(RecordFilesTest, AMissingRecordIsNulloptWithALogLine) {
    EXPECT_FALSE(files().load("absent").has_value());
    EXPECT_TRUE(log().contains("absent"));
}

TEST_F(RecordFilesTest, RefusedNamesWriteNothingAnywhere) {
    // Covers path parts, separators, an extension, spaces, letters outside ASCII and one character
    // over the limit of 64. The last entry needs its explicit length, or the string would end at
    // the zero byte and become plain "a".
    const std::vector<std::string> refused = {
        "", "..", "a/b", "a\\b", "../x", "x.json", "名字", std::string(65, 'a'), " a", "a b", std::string("a\0b", 3),
    };
    // From either folder, "../x" would resolve to this file. It is there to be neither loaded nor
    // overwritten.
    writeBytes(root_ / "x.json", R"({"outside":true})");
    for (const std::string& name : refused) {
        log().clear();
        EXPECT_FALSE(RecordFiles::isValidName(name)) << name;
        EXPECT_FALSE(files().save(name, {{"a", 1}})) << name;
        EXPECT_TRUE(log().contains("bad record name")) << name;
        log().clear();
        EXPECT_FALSE(files().load(name).has_value()) << name;
        EXPECT_TRUE(log().contains("bad record name")) << name;
    }
    // Only the planted file is present, so the refused saves did not even create the saves folder.
    EXPECT_EQ(namesIn(root_), std::vector<std::string>{"x.json"});
    EXPECT_EQ(readBytes(root_ / "x.json"), R"({"outside":true})");

    for (const std::string& name : {std::string("a"), std::string(64, 'Z'), std::string("Save_01-b")}) {
        EXPECT_TRUE(RecordFiles::isValidName(name)) << name;
    }
}

TEST_F(RecordFilesTest, ADamagedFileIsReportedAndDoesNotFallThrough) {
    std::mt19937 random(1234);
    std::string noise(512, '\0');
    for (char& c : noise) c = static_cast<char>(random() & 0xff);
    // Some of these are not JSON at all, while the array and the number parse well but are not
    // objects. "two" holds a valid object followed by a second one, so reading only the first is
    // not enough.
    const std::vector<std::pair<std::string, std::string>> damaged = {
        {"truncated", R"({"level":3,"name":"ab)"}, {"noise", noise}, {"array", "[1,2,3]"},
        {"empty", ""},          {"two", R"({"a":1}{"b":2})"},  {"number", "42"},
    };
    // A good record waits in the saves folder under the same name. Loading must report the damaged
    // asset and return nothing, not quietly use this one.
    ASSERT_TRUE(files().save("slot", {{"good", true}}));
    for (const auto& [label, bytes] : damaged) {
        log().clear();
        writeBytes(assets() / "slot.json", bytes);
        EXPECT_FALSE(files().load("slot").has_value()) << label;
        EXPECT_TRUE(log().contains("not one JSON object")) << label;
    }
}

TEST_F(RecordFilesTest, ValuesThatAreNotObjectsAreRefusedAndTheOldFileKept) {
    ASSERT_TRUE(files().save("slot", {{"kept", 1}}));
    const std::string before = readBytes(saves() / "slot.json");
    // The last value is an object, so it passes the type check and fails only when it is turned
    // into text. The old file must outlive that failure too.
    const std::vector<nlohmann::json> refused = {
        nlohmann::json::array({1, 2}), 42, "text", nullptr,
        {{"bad", std::string("\xff\xfe")}},  // not UTF-8, cannot be written as JSON
    };
    for (const nlohmann::json& value : refused) {
        log().clear();
        EXPECT_FALSE(files().save("slot", value));
        EXPECT_TRUE(log().contains("not saved"));
    }
    EXPECT_EQ(readBytes(saves() / "slot.json"), before);
    EXPECT_EQ(namesIn(saves()), std::vector<std::string>{"slot.json"});
}

TEST_F(RecordFilesTest, AFailedWriteReturnsFalseAndLeavesTheOldFileAlone) {
    // The persistent folder path is taken by a regular file.
    writeBytes(saves(), "not a folder");
    // The saves path is a regular file, so the folder cannot be created. The save must report this
    // by its result and the log, and leave that file alone.
    EXPECT_FALSE(files().save("slot", {{"a", 1}}));
    EXPECT_TRUE(log().contains("not saved"));
    EXPECT_EQ(readBytes(saves()), "not a folder");

    // The record's own path is a folder holding an old record: the rename fails after the temporary is written.
    const RecordFiles blocked(assets(), root_ / "blocked");
    // Writing a file below "slot.json" makes that name a folder, and a file cannot be renamed over
    // a folder.
    writeBytes(root_ / "blocked" / "slot.json" / "old.json", "old");
    log().clear();
    EXPECT_FALSE(blocked.save("slot", {{"a", 1}}));
    EXPECT_TRUE(log().contains("cannot replace"));
    EXPECT_EQ(readBytes(root_ / "blocked" / "slot.json" / "old.json"), "old");
    // Only the folder is left, so the temporary written before the failed rename was removed
    // again.
    EXPECT_EQ(namesIn(root_ / "blocked"), std::vector<std::string>{"slot.json"});
}

TEST_F(RecordFilesTest, TheFloatValueOfANonFiniteNumberIsNull) {
    // JSON has no way to write infinity or NaN, so null takes their place.
    EXPECT_TRUE(RecordFiles::floatValue(std::numeric_limits<float>::infinity()).is_null());
    EXPECT_TRUE(RecordFiles::floatValue(std::numeric_limits<float>::quiet_NaN()).is_null());
}

TEST_F(RecordFilesTest, TemporaryFilesOfStoppedSavesAreRemovedWhenTheFolderIsNextUsed) {
    // A process that has ended, as a save killed before its rename would have.
    const pid_t ended = fork();
    ASSERT_GE(ended, 0);
    if (ended == 0) _exit(0);
    // Reaping the child matters: until then its process id still exists and would look like a
    // running process.
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);

    const std::string stopped = ".slot.json.tmp-" + std::to_string(ended) + "-0";
    // Each name differs from the stale one in a single respect: its process still runs, the id is
    // no number, the counter or the leading dot is missing, or the record name holds a space.
    // Cleaning up must not touch files that merely look similar.
    const std::vector<std::string> kept = {
        ".slot.json.tmp-" + std::to_string(::getpid()) + "-7",   // this process: a save under way
        ".slot.json.tmp-" + std::to_string(::getppid()) + "-0",  // a process that still runs
        ".slot.json.tmp-x-0", ".slot.json.tmp-" + std::to_string(ended), "slot.json.tmp-" + std::to_string(ended) + "-0",
        ".bad name.json.tmp-" + std::to_string(ended) + "-0", "notes.txt",
    };
    for (const std::string& name : kept) writeBytes(saves() / name, "kept");
    writeBytes(saves() / stopped, R"({"half": )");

    // The record does not exist and the result is ignored; the load is there because using the
    // folder sets off the clean-up.
    files().load("other");
    EXPECT_FALSE(fs::exists(saves() / stopped));
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(saves() / name)) << name;
    EXPECT_TRUE(log().contains("removed " + (saves() / stopped).string()));

    // The stale file is put back to show that a save cleans up as well, and that the record it
    // writes is still read back correctly.
    writeBytes(saves() / stopped, R"({"half": )");
    ASSERT_TRUE(files().save("slot", {{"level", 2}}));
    EXPECT_FALSE(fs::exists(saves() / stopped));
    EXPECT_EQ(files().load("slot")->value("level", 0), 2);
}
