/*
 * Times the saving of 100 changed preferences, once through the engine's store and once with
 * SQLite statements written by hand, so the store's own cost shows in the difference. Both write
 * the same keys and values to a database in a temp folder of their own, and the raw side lets the
 * store create its file first. An iteration is one round: every key gets a new value, then all are
 * saved together.
 */
#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/data/PreferenceStore.h"

namespace {

constexpr int kKeys = 100;

// A folder of the benchmark's own under the temp folder, removed afterwards.
class BenchFolder {
public:
    // The name keeps the two benchmarks apart and the process id keeps apart runs at the same
    // time.
    explicit BenchFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() /
                ("vaultmere-bench-" + name + "-" + std::to_string(getpid()))) {
        // Clears what an earlier process with the same id may have left. These calls throw on
        // failure, so no benchmark starts without its folder.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~BenchFolder() {
        // The overload with an error code doesn't throw for a file system error, which would end
        // the program if it left a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the folder while the first object still used it.
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    // Files SQLite puts beside the database, such as its write-ahead log, land in the same folder
    // and go with it.
    std::filesystem::path file() const { return path_ / "prefs.db"; }

private:
    std::filesystem::path path_;
};

std::vector<std::string> makeKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back("setting." + std::to_string(i));
    return keys;
}

// Every key gets a new value each round, a third of the keys of each type.
int intValue(int round, int key) { return round * kKeys + key; }
// Steps of a quarter are exact in binary: round 3, key 1 is 3.25. A key goes up by 1 each round.
float floatValue(int round, int key) { return static_cast<float>(round) + 0.25f * static_cast<float>(key); }
std::string textValue(int round, int key) { return "value " + std::to_string(intValue(round, key)); }

void BM_StoreFlush100(benchmark::State& state) {
    const BenchFolder folder("store");
    const std::vector<std::string> keys = makeKeys();
    // Declared after the folder, so it is destroyed first and the folder is removed only once the
    // store is gone.
    engine::PreferenceStore store(folder.file());
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < kKeys; ++i) {
            switch (i % 3) {
                case 0: store.setInt(keys[i], intValue(round, i)); break;
                case 1: store.setFloat(keys[i], floatValue(round, i)); break;
                default: store.setString(keys[i], textValue(round, i)); break;
            }
        }
        // The setters above are timed too, so the figure is the full cost of changing and saving
        // 100 values.
        store.flush();
    }
    if (store.hasUnsavedChanges()) state.SkipWithError("a flush failed");
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_StoreFlush100);

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Runs a statement that returns no rows; a row would count as failure. The reset makes it ready
// for new values and another run, and the result is kept from before it.
bool stepOnce(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE;
}

void BM_RawSqlite100(benchmark::State& state) {
    const BenchFolder folder("raw");
    const std::vector<std::string> keys = makeKeys();
    // The store makes the file, so the table is exactly the store's.
    { engine::PreferenceStore maker(folder.file()); }

    sqlite3* db = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* upsert = nullptr;
    // Without the create flag, opening fails if the store has made no file.
    bool ok = sqlite3_open_v2(folder.file().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    // Each step runs only if those before it worked, so the message reported below belongs to the
    // first failure.
    ok = ok && sqlite3_busy_timeout(db, 200) == SQLITE_OK && exec(db, "PRAGMA journal_mode=WAL") &&
         exec(db, "PRAGMA synchronous=NORMAL");
    // Takes the write lock at once instead of at the first insert. Prepared once here, the three
    // statements cost no parsing in the loop.
    ok = ok && sqlite3_prepare_v3(db, "BEGIN IMMEDIATE", -1, SQLITE_PREPARE_PERSISTENT, &begin, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_prepare_v3(db, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &commit, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_prepare_v3(db,
                                  "INSERT INTO preference (key, value) VALUES (?1, ?2) "
                                  "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                                  -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr) == SQLITE_OK;
    if (!ok) state.SkipWithError(sqlite3_errmsg(db));

    int round = 0;
    for (auto _ : state) {
        if (!ok) break;
        ++round;
        ok = stepOnce(begin);
        for (int i = 0; ok && i < kKeys; ++i) {
            // SQLITE_STATIC means SQLite makes no copy, so the bytes must stay put until the step
            // is done; keys outlives the loop.
            sqlite3_bind_text64(upsert, 1, keys[i].data(), keys[i].size(), SQLITE_STATIC, SQLITE_UTF8);
            // Declared outside the switch because the binding points into it until the upsert has
            // run.
            std::string text;
            switch (i % 3) {
                case 0: sqlite3_bind_int(upsert, 2, intValue(round, i)); break;
                case 1: sqlite3_bind_double(upsert, 2, static_cast<double>(floatValue(round, i))); break;
                default:
                    text = textValue(round, i);
                    sqlite3_bind_text64(upsert, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
                    break;
            }
            ok = stepOnce(upsert);
        }
        // Commits only if every upsert worked. After a failure the transaction stays open, and
        // closing the connection rolls it back.
        ok = ok && stepOnce(commit);
        if (!ok) state.SkipWithError(sqlite3_errmsg(db));
    }
    // Statements go before their connection; finalizing one that was never prepared does nothing.
    for (sqlite3_stmt* stmt : {begin, commit, upsert}) sqlite3_finalize(stmt);
    sqlite3_close_v2(db);
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_RawSqlite100);

}  // namespace
