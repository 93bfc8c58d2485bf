/*
 * Checks the SQLite-backed preference store through its own interface and through separate
 * connections to the same file. Values set are readable at once but reach the file only when the
 * store is flushed or destroyed, so many tests close one store in an inner scope and open another
 * to see what was saved. The later tests break things around the store: locks held elsewhere,
 * damaged files, unusable rows, a folder that cannot be written and writers killed part way. They
 * check what is kept, what is set aside under another name and what is logged.
 */
#include "engine/data/PreferenceStore.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "engine/data/Data.h"
#include "tests/support/EngineTest.h"

using engine::PreferenceStore;
namespace fs = std::filesystem;

namespace {

// A folder of the test's own, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        static int made = 0;
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        // Test name, process id and counter together keep parallel runs and several folders in one
        // process apart. A process id can come round again, so leftovers under the same name are
        // cleared first.
        path_ = fs::temp_directory_path() / ("vaultmere-" + std::string(test ? test->name() : "prefs") + "-" +
                                             std::to_string(getpid()) + "-" + std::to_string(++made));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() {
        // The overload taking an error code is used because an exception leaving a destructor
        // would end the whole test program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Appends to the full name and leaves the extension in place: "prefs.db" with "-wal" gives
// "prefs.db-wal", the name SQLite uses for the write-ahead log.
fs::path withSuffix(const fs::path& file, const std::string& suffix) { return fs::path(file.native() + suffix); }

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The generator is passed by reference and advances, so calls in a row give different bytes while
// a fixed seed repeats the same sequence on the next run.
std::string randomBytes(std::mt19937& rng, size_t count) {
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(byte(rng));
    return bytes;
}

// Comparing bit patterns tells -0.0 from 0.0, which compare equal as floats.
uint32_t bits(float value) { return std::bit_cast<uint32_t>(value); }

// Only lines at error level count, so a warning or notice with the same words does not satisfy it.
bool loggedError(std::string_view fragment) {
    const std::vector<engine::LogLine>& lines = engine::log().lines();
    return std::any_of(lines.begin(), lines.end(), [fragment](const engine::LogLine& line) {
        return line.level == engine::LogLevel::Error && line.text.find(fragment) != std::string::npos;
    });
}

// A connection of its own on the file, as another program would have.
class OtherConnection {
public:
    // Opening a path with no file is allowed, and the first write then creates it. The damage
    // cases that build a table from nothing depend on that.
    explicit OtherConnection(const fs::path& file) { EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK); }
    ~OtherConnection() { sqlite3_close(db_); }
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;

    void exec(const char* sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, &error), SQLITE_OK) << sql << ": " << (error ? error : "");
        // SQLite allocates the error text and leaves it to the caller to free. It stays null on
        // success, and freeing null does nothing.
        sqlite3_free(error);
    }

    // The stored type of the key's value and the value as a double.
    std::pair<std::string, double> stored(const std::string& key) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_, "SELECT typeof(value), value FROM preference WHERE key = ?1", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        // This result stands when no row matches, so callers can compare the type with "absent".
        std::pair<std::string, double> found{"absent", 0.0};
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            // The text pointer belongs to the statement, so it is copied into the string before
            // the statement is finalized.
            found = {reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), sqlite3_column_double(stmt, 1)};
        }
        // A statement left open would make sqlite3_close refuse to close the connection.
        sqlite3_finalize(stmt);
        return found;
    }

private:
    sqlite3* db_ = nullptr;
};

// A healthy store file spanning several pages, its keys "key-0" onwards.
void makeStore(const fs::path& file, int keys) {
    // There is no explicit flush: the store's destructor writes the values, so the file is
    // complete when this function returns. Values are 40 equal letters that repeat every 26 keys,
    // so key-0 and key-26 both hold forty times "a".
    PreferenceStore store(file);
    for (int i = 0; i < keys; ++i) {
        store.setString("key-" + std::to_string(i), std::string(40, static_cast<char>('a' + i % 26)));
    }
}

// The alternative held by the variant decides which setter is used and which getter must find the
// value.
struct Held {
    std::string key;
    std::variant<int, float, std::string> value;
};

const std::vector<Held>& heldValues() {
    // Picked for values whose type or exact bits could be lost in storage: 1.0 must not come back
    // as an int, "12" must stay text, and -0.0 must keep its sign. The empty key and the key with
    // a quote and semicolon are ordinary keys too.
    static const std::vector<Held> values = {
        {"", 7},
        {"it's; DROP TABLE preference; --", std::string("a key with a quote and a semicolon")},
        {"negative", -123456},
        {"lowest int", std::numeric_limits<int>::min()},
        {"highest int", std::numeric_limits<int>::max()},
        {"zero", 0},
        {"tenth", 0.1f},
        {"tiny", 1e-30f},
        {"negative zero", -0.0f},
        {"one", 1.0f},
        {"highest float", std::numeric_limits<float>::max()},
        {"lowest float", std::numeric_limits<float>::lowest()},
        {"smallest subnormal", std::numeric_limits<float>::denorm_min()},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"empty text", std::string()},
        {"chinese", std::string("你好，世界：音量与字幕")},
        {"awkward text", std::string("it's \"quoted\"; -- \n\t\\ %s ?1")},
        {"number as text", std::string("12")},
    };
    return values;
}

void setHeld(PreferenceStore& store, const Held& held) {
    if (const int* i = std::get_if<int>(&held.value)) {
        store.setInt(held.key, *i);
    } else if (const float* f = std::get_if<float>(&held.value)) {
        store.setFloat(held.key, *f);
    } else {
        store.setString(held.key, std::get<std::string>(held.value));
    }
}

// Every key reads its own type back exactly and the other two types as their defaults.
void expectHeld(const PreferenceStore& store) {
    for (const Held& held : heldValues()) {
        SCOPED_TRACE("key \"" + held.key + "\"");
        const int* i = std::get_if<int>(&held.value);
        const float* f = std::get_if<float>(&held.value);
        const std::string* s = std::get_if<std::string>(&held.value);
        EXPECT_TRUE(store.hasKey(held.key));
        // The defaults 99, 2.5 and "default" are held by no entry, so a getter that converted
        // between types would be noticed. For "highest int", getInt gives 2147483647 while
        // getFloat gives 2.5 and getString gives "default".
        EXPECT_EQ(store.getInt(held.key, 99), i ? *i : 99);
        EXPECT_EQ(bits(store.getFloat(held.key, 2.5f)), bits(f ? *f : 2.5f));
        EXPECT_EQ(store.getString(held.key, "default"), s ? *s : "default");
    }
    EXPECT_FALSE(store.hasKey("missing"));
    EXPECT_EQ(store.getInt("missing"), 0);
    EXPECT_EQ(bits(store.getFloat("missing")), bits(0.0f));
    EXPECT_EQ(store.getString("missing"), "");
    EXPECT_EQ(store.getInt("missing", -4), -4);
    EXPECT_EQ(bits(store.getFloat("missing", -0.5f)), bits(-0.5f));
    EXPECT_EQ(store.getString("missing", "fallback"), "fallback");
}

class PreferenceStoreTest : public testsupport::EngineTest {
protected:
    // The folder must stay declared before the path, since members are initialised in declaration
    // order and the path is built from the folder.
    TempFolder folder_;
    fs::path file_ = folder_.path() / "prefs.db";
};

TEST_F(PreferenceStoreTest, ValuesReadBackAsTheirOwnTypeOnlyBeforeAndAfterAReopen) {
    {
        PreferenceStore store(file_);
        for (const Held& held : heldValues()) setHeld(store, held);
        expectHeld(store);
        store.flush();
    }
    PreferenceStore reopened(file_);
    expectHeld(reopened);

    // Looks past the store at the column types. 0.1f is stored widened to a double, so the
    // expected value is the float's own widening and not the double 0.1.
    OtherConnection other(file_);
    EXPECT_EQ(other.stored("highest int"), std::make_pair(std::string("integer"), 2147483647.0));
    EXPECT_EQ(other.stored("tenth"), std::make_pair(std::string("real"), static_cast<double>(0.1f)));
    EXPECT_EQ(other.stored("number as text").first, "text");
}

TEST_F(PreferenceStoreTest, NaNIsRefusedAndTheKeyKeepsItsValue) {
    {
        PreferenceStore store(file_);
        store.setFloat("volume", 0.5f);
        store.setFloat("volume", std::numeric_limits<float>::quiet_NaN());
        // A refused value must not create the key either, so both an existing and a new key are
        // tried.
        store.setFloat("never set", std::numeric_limits<float>::quiet_NaN());
        EXPECT_TRUE(engine::log().contains("NaN"));
        EXPECT_EQ(store.getFloat("volume"), 0.5f);
        EXPECT_FALSE(store.hasKey("never set"));
    }
    // Opening again shows that nothing unreadable was left in the file by the refused values.
    PreferenceStore reopened(file_);
    EXPECT_EQ(reopened.getFloat("volume"), 0.5f);
    EXPECT_FALSE(engine::log().contains("damaged"));
}

TEST_F(PreferenceStoreTest, HasKeyIgnoresTheTypeAndDeletionsReachTheFile) {
    const char* const keys[] = {"count", "volume", "name"};
    {
        PreferenceStore store(file_);
        store.setInt("count", 3);
        store.setFloat("volume", 0.5f);
        store.setString("name", "ada");
        for (const char* key : keys) EXPECT_TRUE(store.hasKey(key)) << key;
        store.flush();
        // These deletions come after the flush, so only the end of the scope can carry them to the
        // file. The next block opens it again to see them.
        store.deleteKey("volume");
        store.deleteKey("never set");
        EXPECT_FALSE(store.hasKey("volume"));
        EXPECT_EQ(store.getFloat("volume", -1.0f), -1.0f);
    }
    {
        PreferenceStore store(file_);
        EXPECT_TRUE(store.hasKey("count"));
        EXPECT_TRUE(store.hasKey("name"));
        EXPECT_FALSE(store.hasKey("volume"));
        // Again no flush follows: the erase is visible in memory at once and is written as the
        // store goes out of scope.
        store.deleteAll();
        for (const char* key : keys) EXPECT_FALSE(store.hasKey(key)) << key;
        EXPECT_EQ(store.getInt("count", -1), -1);
        EXPECT_EQ(store.getString("name", "none"), "none");
    }
    PreferenceStore store(file_);
    for (const char* key : keys) EXPECT_FALSE(store.hasKey(key)) << key;
}

TEST_F(PreferenceStoreTest, SetsAfterDeleteAllInTheSameFlushSurvive) {
    {
        PreferenceStore store(file_);
        store.setInt("old", 1);
        store.setInt("replaced", 1);
        store.flush();
        // This key is set and erased between two flushes, so it must not reach the file, while the
        // sets after the erase must. Writing the pending sets first and the erase last would lose
        // "replaced" and "new".
        store.setInt("set before the erase", 5);
        store.deleteAll();
        store.setInt("replaced", 2);
        store.setString("new", "after");
        store.flush();
    }
    PreferenceStore reopened(file_);
    EXPECT_FALSE(reopened.hasKey("old"));
    EXPECT_FALSE(reopened.hasKey("set before the erase"));
    EXPECT_EQ(reopened.getInt("replaced"), 2);
    EXPECT_EQ(reopened.getString("new"), "after");
}

TEST_F(PreferenceStoreTest, OnlyFlushedValuesAreInTheFile) {
    // Neither folder on this path exists yet; the store has to create them for the flush to
    // succeed.
    const fs::path file = folder_.path() / "missing" / "folders" / "prefs.db";
    PreferenceStore writer(file);
    EXPECT_EQ(writer.file(), file);
    EXPECT_FALSE(writer.hasUnsavedChanges());
    writer.setInt("score", 10);
    EXPECT_TRUE(writer.hasUnsavedChanges());
    writer.flush();
    EXPECT_FALSE(writer.hasUnsavedChanges());

    // Setting the value already held and deleting an absent key leave nothing to save, so they do
    // not cause a write.
    writer.setInt("score", 10);
    writer.deleteKey("never set");
    EXPECT_FALSE(writer.hasUnsavedChanges()) << "nothing changed";
    writer.setFloat("zero", 0.0f);
    writer.flush();
    // The two zeros compare equal as floats, so the store has to look at more than == to notice
    // this change.
    writer.setFloat("zero", -0.0f);
    EXPECT_TRUE(writer.hasUnsavedChanges()) << "-0.0 over 0.0 is a change";

    writer.setInt("score", 20);
    writer.setString("fresh", "yes");
    EXPECT_EQ(writer.getInt("score"), 20);
    {
        // A second store on the same file, opened while the writer is still open, sees the last
        // flushed score of 10 and not the pending 20.
        PreferenceStore reader(file);
        EXPECT_EQ(reader.getInt("score"), 10);
        EXPECT_FALSE(reader.hasKey("fresh"));
    }
    writer.flush();
    PreferenceStore reader(file);
    EXPECT_EQ(reader.getInt("score"), 20);
    EXPECT_EQ(reader.getString("fresh"), "yes");
}

TEST_F(PreferenceStoreTest, AFailedFlushIsLoggedAndKeepsItsChangesForTheNext) {
    PreferenceStore store(file_);
    store.setInt("level", 1);
    store.flush();

    OtherConnection other(file_);
    other.exec("BEGIN IMMEDIATE");  // holds the write lock, as a stuck writer elsewhere would
    // With no changes pending the flush must not try for the write lock, or it would log an error
    // here.
    store.flush();
    EXPECT_FALSE(loggedError("could not save")) << "an unchanged store has nothing to write";

    store.setInt("level", 2);
    store.flush();
    EXPECT_TRUE(loggedError("could not save"));
    // The failed flush loses nothing: the change stays pending and the new value is still the one
    // read back from memory.
    EXPECT_TRUE(store.hasUnsavedChanges());
    EXPECT_EQ(store.getInt("level"), 2);

    other.exec("ROLLBACK");
    // The clock runs at 64 frames a second, so this passes the one-second wait. The lock is
    // released before it, so the next flush can succeed.
    frames(64);  // the first retry waits a second
    store.flush();
    EXPECT_FALSE(store.hasUnsavedChanges());
    EXPECT_EQ(PreferenceStore(file_).getInt("level"), 2);
}

TEST_F(PreferenceStoreTest, AFileLockedByAnotherProgramIsNotTakenForDamaged) {
    makeStore(file_, 1);
    OtherConnection other(file_);
    // In write-ahead mode readers can carry on beside a writer. Switching to a rollback journal
    // lets the exclusive transaction below shut readers out as well, which is the situation wanted
    // here.
    other.exec("PRAGMA journal_mode=DELETE");
    other.exec("BEGIN EXCLUSIVE");
    {
        PreferenceStore store(file_);
        EXPECT_TRUE(loggedError("in use"));
        // The store still works from memory when its file cannot be read. It is also destroyed
        // while the lock is held, since the commit comes after this scope.
        store.setInt("level", 5);
        EXPECT_EQ(store.getInt("level"), 5);
    }
    other.exec("COMMIT");
    EXPECT_FALSE(engine::log().contains("damaged"));
    EXPECT_FALSE(fs::exists(withSuffix(file_, ".damaged-1")));
    // Finding the old key proves that the locked file was left in place and not replaced by a
    // fresh one.
    EXPECT_TRUE(PreferenceStore(file_).hasKey("key-0"));
}

// The function is given a path where no file exists yet and builds the damaged file there, with
// any companion files the case needs.
struct Damage {
    const char* name;
    std::function<void(const fs::path&)> make;
};

TEST_F(PreferenceStoreTest, ADamagedFileIsSetAsideUnderTheFirstFreeNameAndAFreshStoreOpens) {
    const std::vector<Damage> damages = {
        {"random bytes",
         [](const fs::path& file) {
             std::mt19937 rng(7);
             writeBytes(file, randomBytes(rng, 3000));
         }},
        {"a store cut short",
         [](const fs::path& file) {
             // The healthy store is closed before it is halved, so its header still describes
             // pages that are no longer there.
             makeStore(file, 300);
             fs::resize_file(file, fs::file_size(file) / 2);
         }},
        {"a store cut short beside its write-ahead log",
         [](const fs::path& file) {
             const fs::path live = withSuffix(file, ".live");
             // The live store stays open during the copies, because SQLite normally folds the log
             // into the main file and deletes it when the last connection closes. The main copy
             // then loses its last 10 bytes while the log beside it stays whole.
             PreferenceStore store(live);
             for (int i = 0; i < 50; ++i) store.setInt("key-" + std::to_string(i), i);
             store.flush();
             fs::copy_file(withSuffix(live, "-wal"), withSuffix(file, "-wal"));
             fs::copy_file(live, file);
             fs::resize_file(file, fs::file_size(file) - 10);
         }},
        {"a store with a scrambled page",
         [](const fs::path& file) {
             makeStore(file, 300);
             std::string bytes = readBytes(file);
             std::mt19937 rng(11);
             // Overwrites the second 4096-byte page, bytes 4096 to 8191. The first page with the
             // file header stays whole, so the file still looks like a database at first sight.
             bytes.replace(4096, 4096, randomBytes(rng, 4096));
             writeBytes(file, bytes);
         }},
        {"a store with a page nothing uses",
         [](const fs::path& file) {
             makeStore(file, 300);
             std::string bytes = readBytes(file);
             // The page count in the header, big-endian at offset 28, one past the pages there are.
             const uint32_t pages = static_cast<uint32_t>(bytes.size() / 4096 + 1);
             for (int i = 0; i < 4; ++i) bytes[28 + i] = static_cast<char>(pages >> (24 - 8 * i));
             writeBytes(file, bytes + std::string(4096, '\0'));
         }},
        {"a preference table of another shape",
         [](const fs::path& file) {
             OtherConnection other(file);
             // The table has the expected name but another set of columns, so the name alone does
             // not make a file a preference store.
             other.exec("CREATE TABLE preference (key TEXT, value TEXT, extra INTEGER)");
             other.exec("INSERT INTO preference VALUES ('key-0', 'loud', 1)");
         }},
        {"an empty table of another name",
         [](const fs::path& file) { OtherConnection(file).exec("CREATE TABLE scores (name TEXT, points INTEGER)"); }},
        {"a table of the right columns but no primary key",
         [](const fs::path& file) {
             // Without the primary key the same key could be inserted twice, so matching column
             // names and types are not enough.
             OtherConnection(file).exec("CREATE TABLE preference (key TEXT NOT NULL, value ANY NOT NULL) STRICT");
         }},
    };
    int index = 0;
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        const fs::path folder = folder_.path() / std::to_string(index++);
        fs::create_directories(folder);
        const fs::path file = folder / "prefs.db";
        damage.make(file);
        std::vector<std::pair<std::string, std::string>> damagedFiles;  // suffix and bytes
        // The bytes are taken before the store opens the file, since opening may change or move
        // it. The empty suffix stands for the main file itself.
        for (const char* suffix : {"", "-wal", "-journal"}) {
            const fs::path part = withSuffix(file, suffix);
            if (fs::exists(part)) damagedFiles.emplace_back(suffix, readBytes(part));
        }
        // Takes the first free name, so the store has to move on to ".damaged-2" and must leave
        // this file as it is.
        writeBytes(withSuffix(file, ".damaged-1"), "set aside earlier");
        engine::log().clear();
        {
            PreferenceStore store(file);
            EXPECT_TRUE(engine::log().contains("damaged"));
            EXPECT_FALSE(store.hasKey("key-0"));
            store.setInt("fresh", 1);
        }
        EXPECT_EQ(readBytes(withSuffix(file, ".damaged-1")), "set aside earlier");
        for (const auto& [suffix, bytes] : damagedFiles) {
            // Companion files move under the same number as the main one: "prefs.db-wal" becomes
            // "prefs.db.damaged-2-wal". Their bytes must be unchanged, so the damaged data can
            // still be examined.
            EXPECT_EQ(readBytes(withSuffix(file, ".damaged-2" + suffix)), bytes) << "prefs.db" << suffix;
        }

        // The first open logged the damage, so the log is emptied to show that the replacement
        // opens without complaint.
        engine::log().clear();
        PreferenceStore reopened(file);
        EXPECT_EQ(reopened.getInt("fresh"), 1);
        EXPECT_FALSE(engine::log().contains("damaged"));
    }
}

TEST_F(PreferenceStoreTest, CutAndRandomFilesAlwaysOpenAsAnEmptyStore) {
    const fs::path source = folder_.path() / "source.db";
    makeStore(source, 300);
    const std::string store = readBytes(source);
    // The cuts and the pages below only mean something if the source spans several pages.
    ASSERT_GT(store.size(), 4u * 4096u);

    std::mt19937 rng(20240611);
    // Neither end is included: an empty file is a valid empty database to SQLite, and the full
    // length would be the healthy store.
    std::uniform_int_distribution<size_t> cut(1, store.size() - 1);
    std::vector<std::string> inputs;
    // The sizes sit around the 100-byte SQLite header, then at exactly one page, then at the whole
    // file less its last byte.
    for (size_t size : {size_t{1}, size_t{99}, size_t{100}, size_t{101}, size_t{4096}, store.size() - 1}) {
        inputs.push_back(store.substr(0, size));
    }
    for (int i = 0; i < 12; ++i) inputs.push_back(store.substr(0, cut(rng)));
    for (size_t size : {size_t{1}, size_t{15}, size_t{100}, size_t{4096}, size_t{20000}}) {
        inputs.push_back(randomBytes(rng, size));
    }
    // The store's own header before random pages.
    for (size_t pages = 1; pages <= 5; ++pages) {
        // The total is kept to whole pages: for two pages, 100 header bytes and 8092 random ones
        // make 8192. The size itself then gives no hint of damage.
        inputs.push_back(store.substr(0, 100) + randomBytes(rng, pages * 4096 - 100));
    }

    for (size_t i = 0; i < inputs.size(); ++i) {
        SCOPED_TRACE("input " + std::to_string(i) + " of " + std::to_string(inputs[i].size()) + " bytes");
        const fs::path file = folder_.path() / ("input-" + std::to_string(i) + ".db");
        writeBytes(file, inputs[i]);
        engine::log().clear();
        PreferenceStore opened(file);
        EXPECT_TRUE(engine::log().contains("damaged"));
        EXPECT_TRUE(fs::exists(withSuffix(file, ".damaged-1")));
        EXPECT_FALSE(opened.hasKey("key-0"));
        EXPECT_FALSE(opened.hasKey("key-299"));
        // The fresh store must also be usable, so a value is written and the flush has to leave
        // nothing pending.
        opened.setInt("works", 1);
        opened.flush();
        EXPECT_FALSE(opened.hasUnsavedChanges());
    }
}

TEST_F(PreferenceStoreTest, ARowTheStoreCannotHoldIsDroppedByKeyAndTheRestKept) {
    makeStore(file_, 3);
    {
        OtherConnection other(file_);
        other.exec("INSERT INTO preference VALUES ('a blob', x'00ff')");
        // 4294967296 is 2^32 and -2147483649 is one below the lowest int, while 2147483647 in the
        // last insert is the highest int and must be kept. 1e300 is a valid double but far past
        // the largest float, about 3.4e38.
        other.exec("INSERT INTO preference VALUES ('past 32 bits', 4294967296)");
        other.exec("INSERT INTO preference VALUES ('below 32 bits', -2147483649)");
        other.exec("INSERT INTO preference VALUES ('past a float', 1e300)");
        other.exec("INSERT INTO preference VALUES ('just fits', 2147483647)");
    }
    const char* const dropped[] = {"a blob", "past 32 bits", "below 32 bits", "past a float"};
    {
        PreferenceStore store(file_);
        for (const char* key : {"key-0", "key-1", "key-2"}) EXPECT_TRUE(store.hasKey(key)) << key;
        EXPECT_EQ(store.getInt("just fits"), 2147483647);
        for (const char* key : dropped) {
            EXPECT_FALSE(store.hasKey(key)) << key;
            // A count of one checks both that the key is named and that it is not reported twice
            // during the open.
            EXPECT_EQ(engine::log().count(std::string("the value of \"") + key + "\" is dropped"), 1u) << key;
        }
        EXPECT_FALSE(engine::log().contains("damaged"));
    }
    EXPECT_FALSE(fs::exists(withSuffix(file_, ".damaged-1")));
    OtherConnection other(file_);
    // The rows must be gone from the file and not just skipped in memory; otherwise the next open
    // would report them again, which the last lines check.
    for (const char* key : dropped) EXPECT_EQ(other.stored(key).first, "absent") << key << " left the file";
    engine::log().clear();
    EXPECT_TRUE(PreferenceStore(file_).hasKey("key-2"));
    EXPECT_FALSE(engine::log().contains("dropped"));
}

TEST_F(PreferenceStoreTest, AStoreThatCannotBeWrittenSaysSoOnceAndTriesAgainLessAndLessOften) {
    // The data folder is a file at first, so nothing can be made in it.
    const fs::path folder = folder_.path() / "data";
    writeBytes(folder, "not a folder");
    engine::DataFolders folders = engine::dataFolders();
    folders.persistentData = folder;
    engine::setDataFolders(folders);
    engine::log().clear();

    engine::preferences().setInt("Point", 40);  // opened at 0 s: tries again at 1, 3, 7 and 15 s
    EXPECT_TRUE(engine::preferences().failing());
    // 449 frames go just past the try at 7 s. The folder is repaired only then, so the next chance
    // to save is the try at 15 s.
    frames(64 * 7 + 1);
    fs::remove(folder);
    fs::create_directories(folder);
    // 960 - 449 - 1 is 510 frames, which brings the total to 959, one frame short of 15 s. The
    // single frame further down reaches 960 and sets off the try.
    frames(64 * 15 - (64 * 7 + 1) - 1);
    EXPECT_TRUE(engine::preferences().hasUnsavedChanges()) << "no try before 15 s";
    EXPECT_FALSE(fs::exists(folder / "preferences.db"));
    frames(1);
    EXPECT_FALSE(engine::preferences().hasUnsavedChanges());
    EXPECT_EQ(PreferenceStore(folder / "preferences.db").getInt("Point"), 40);

    size_t errors = 0;
    // The comparison adds 1 for an error line and 0 for any other.
    for (const engine::LogLine& line : engine::log().lines()) errors += line.level == engine::LogLevel::Error;
    EXPECT_EQ(errors, 1u) << "logged once, not at each try";
    EXPECT_TRUE(loggedError("cannot open \"" + (folder / "preferences.db").string()));
    EXPECT_TRUE(engine::log().contains("saved to \"" + (folder / "preferences.db").string() + "\" again"));
    // The player is likewise told once, although several tries failed.
    ASSERT_EQ(engine::playerNotices().posted().size(), 1u);
    EXPECT_EQ(engine::playerNotices().posted()[0].text,
              "Your progress cannot be saved in " + folder.string() + " at the moment; the game keeps trying.");
    EXPECT_EQ(engine::log().count("shown to the player: Your progress cannot be saved"), 1u);
}

// Several keys are written per round so that a flush saved only in part would show as keys with
// different numbers.
constexpr int kCrashKeys = 10;

std::string crashKey(int k) { return "k" + std::to_string(k); }

// Runs in the forked child until it is killed: each round sets every key to the round's number, then flushes.
[[noreturn]] void writeRoundsUntilKilled(const fs::path& file) {
    try {
        PreferenceStore store(file);
        // Counting goes on from what the file holds: if the last whole flush was round 41, the
        // next child begins at 42. That lets the parent check that numbers never fall from one
        // kill to the next.
        for (int n = store.getInt("k0") + 1;; ++n) {
            for (int k = 0; k < kCrashKeys; ++k) store.setInt(crashKey(k), n);
            store.setString("n", std::to_string(n));
            store.flush();
        }
    } catch (...) {
    }
    // Ends the child without running the destructors and exit handlers it inherited from the test
    // process. Reaching this is a normal exit, which the parent reports as the writer stopping by
    // itself.
    _exit(1);
}

TEST_F(PreferenceStoreTest, AWriterKilledAtAnyMomentLeavesWholeFlushesThatNeverGoBack) {
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> waitMicroseconds(0, 15'000);
    int highest = 0;
    for (int kill = 0; kill < 200; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        // The parent's store from the previous round is already closed here, as SQLite connections
        // must not be carried across a fork.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) writeRoundsUntilKilled(file_);

        // Waits from 0 to 15 ms spread the kills over start-up, the sets and the flushes.
        std::this_thread::sleep_for(std::chrono::microseconds(waitMicroseconds(rng)));
        // The qualified name is needed because the loop variable hides the function.
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        // Waiting until the child has ended ensures its file locks are gone before the parent
        // opens the file.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself";

        PreferenceStore store(file_);
        const int n = store.getInt("k0");  // rounds start at 1, so 0 is "none yet"
        for (int k = 0; k < kCrashKeys; ++k) {
            ASSERT_EQ(store.hasKey(crashKey(k)), n != 0) << crashKey(k);
            // All ten keys and the text copy must show the same round. If k0 reads 41 and k7 reads
            // 40, part of a flush was saved.
            ASSERT_EQ(store.getInt(crashKey(k)), n) << crashKey(k);
        }
        ASSERT_EQ(store.getString("n", "absent"), n != 0 ? std::to_string(n) : "absent");
        // A round once seen in the file must not disappear after a later kill. Equality is
        // allowed, since a child may die before finishing a flush.
        ASSERT_GE(n, highest);
        highest = n;
    }
    // Without this, the loop would also pass if each child were killed before saving anything.
    EXPECT_GT(highest, 0) << "no writer ever finished a flush";
    EXPECT_FALSE(engine::log().contains("damaged"));
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
    }
}

}  // namespace
