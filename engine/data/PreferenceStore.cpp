#include "engine/data/PreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/JsonInput.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Long enough to ride out another connection's commit, short enough not to stall a frame for long.
constexpr int kBusyTimeoutMs = 200;

// ANY in a STRICT table keeps every value as it was bound: an integer stays an integer, a REAL stays
// a REAL (-0.0 included, where a REAL column would store it as the integer 0), text stays text.
constexpr const char* kCreateTable =
    "CREATE TABLE preference (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID";

// Thrown while opening; the SQLite result code tells a file in use from a damaged one.
struct OpenError {
    int code;
    std::string message;
};

bool inUseElsewhere(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// A statement run once while opening; every failure is an OpenError.
class Query {
public:
    Query(sqlite3* db, const char* sql) : db_(db) {
        const int rc = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
        if (rc != SQLITE_OK) fail(rc);
    }
    ~Query() { sqlite3_finalize(stmt_); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    bool next() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) fail(rc);
        return false;
    }
    void runToEnd() {
        while (next()) {
        }
    }

    sqlite3_stmt* get() const { return stmt_; }
    int64_t integer(int column) const { return sqlite3_column_int64(stmt_, column); }
    std::string text(int column) const {
        const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return chars ? std::string(chars, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }

private:
    [[noreturn]] void fail(int rc) const { throw OpenError{rc, sqlite3_errmsg(db_)}; }

    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

[[noreturn]] void damaged(std::string why) { throw OpenError{SQLITE_CORRUPT, std::move(why)}; }

int64_t schemaObjects(sqlite3* db) {
    Query count(db, "SELECT count(*) FROM sqlite_schema");
    count.next();
    return count.integer(0);
}

void checkShape(sqlite3* db) {
    Query objects(db, "SELECT type, name FROM sqlite_schema");
    if (!objects.next() || objects.text(0) != "table" || objects.text(1) != "preference" || objects.next()) {
        damaged("it does not hold the preference table alone");
    }
    Query table(db, "SELECT ncol, wr, strict FROM pragma_table_list WHERE schema = 'main' AND name = 'preference'");
    if (!table.next() || table.integer(0) != 2 || table.integer(1) != 1 || table.integer(2) != 1) {
        damaged("the preference table is not made as expected");
    }
    struct Column {
        const char* name;
        const char* type;
        int64_t primaryKey;
    };
    Query columns(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('preference') ORDER BY cid");
    for (const Column& expected : {Column{"key", "TEXT", 1}, Column{"value", "ANY", 0}}) {
        if (!columns.next() || columns.text(0) != expected.name || columns.text(1) != expected.type ||
            columns.integer(2) != 1 || columns.integer(3) != expected.primaryKey) {
            damaged("the preference table has other columns");
        }
    }
}

// Steps a kept statement once and makes it ready for the next use.
int run(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc;
}

int bindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

template <typename V>
int bindValue(sqlite3_stmt* stmt, int index, const V& value) {
    return std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>) {
                return sqlite3_bind_int(stmt, index, v);
            } else if constexpr (std::is_same_v<T, float>) {
                return sqlite3_bind_double(stmt, index, static_cast<double>(v));
            } else {
                return bindText(stmt, index, v);
            }
        },
        value);
}

template <typename T, typename V>
const T* held(const V* value) {
    return value ? std::get_if<T>(value) : nullptr;
}

std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return std::filesystem::path(file.native() + suffix);
}

constexpr const char* kJournalSuffixes[] = {"-wal", "-shm", "-journal"};

bool existsOnDisk(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::string quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

}  // namespace

struct PreferenceStore::Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* eraseAll = nullptr;

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        for (sqlite3_stmt* stmt : {begin, commit, rollback, upsert, erase, eraseAll}) sqlite3_finalize(stmt);
        sqlite3_close_v2(db);
    }

    sqlite3_stmt* prepare(const char* sql) const {
        sqlite3_stmt* stmt = nullptr;
        const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
        if (rc != SQLITE_OK) throw OpenError{rc, sqlite3_errmsg(db)};
        return stmt;
    }

    static std::unique_ptr<Connection> open(const std::filesystem::path& file, Values& values,
                                            std::vector<std::string>& dropped);
    static void load(sqlite3* db, Values& values, std::vector<std::string>& dropped);
};

// Each row alone: one the store cannot hold is left out (its key in dropped) and the others are kept.
void PreferenceStore::Connection::load(sqlite3* db, Values& values, std::vector<std::string>& dropped) {
    Query rows(db, "SELECT key, value FROM preference");
    while (rows.next()) {
        std::string key = rows.text(0);
        const char* refusal = nullptr;
        switch (sqlite3_column_type(rows.get(), 1)) {
            case SQLITE_INTEGER: {
                const int64_t number = rows.integer(1);
                if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
                    refusal = "a whole number past 32 bits";
                    break;
                }
                values.emplace_hint(values.end(), std::move(key), static_cast<int>(number));
                break;
            }
            case SQLITE_FLOAT: {
                const double number = sqlite3_column_double(rows.get(), 1);
                if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<float>::max()) {
                    refusal = "a number past the range of a float";
                    break;
                }
                values.emplace_hint(values.end(), std::move(key), static_cast<float>(number));
                break;
            }
            case SQLITE_TEXT:
                values.emplace_hint(values.end(), std::move(key), rows.text(1));
                break;
            default:
                refusal = "a value that is neither a number nor text";
        }
        if (refusal) {
            log().warning("preferences: the value of " + shownText(key) + " is dropped: " + refusal);
            dropped.push_back(std::move(key));
        }
    }
}

std::unique_ptr<PreferenceStore::Connection> PreferenceStore::Connection::open(const std::filesystem::path& file,
                                                                              Values& values,
                                                                              std::vector<std::string>& dropped) {
    auto c = std::make_unique<Connection>();
    const int rc = sqlite3_open_v2(file.c_str(), &c->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) throw OpenError{rc, c->db ? sqlite3_errmsg(c->db) : sqlite3_errstr(rc)};
    sqlite3* db = c->db;
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    // Until the file is found sound nothing is written to it, so a damaged one is set aside as it was:
    // not even by the checkpoint SQLite makes on closing, which would fold the write-ahead log into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    {
        Query check(db, "PRAGMA integrity_check");
        if (check.next() && check.text(0) != "ok") damaged("integrity_check: " + check.text(0));
    }
    {
        // SQLite reads a missing end of the last page as zeros, which integrity_check cannot tell from data.
        Query pageSize(db, "PRAGMA page_size");
        std::error_code ec;
        const uintmax_t bytes = std::filesystem::file_size(file, ec);
        if (pageSize.next() && pageSize.integer(0) > 0 && !ec &&
            bytes % static_cast<uintmax_t>(pageSize.integer(0)) != 0) {
            damaged("it ends inside a page");
        }
    }
    if (schemaObjects(db) == 0) {
        Query(db, "BEGIN IMMEDIATE").runToEnd();
        if (schemaObjects(db) == 0) Query(db, kCreateTable).runToEnd();  // unless another process just made it
        Query(db, "COMMIT").runToEnd();
    }
    checkShape(db);

    load(db, values, dropped);

    // In WAL a commit is one appended record that a killed process either finished or did not; where WAL
    // is unavailable SQLite keeps its rollback journal, equally all-or-nothing. NORMAL skips the sync at each
    // commit: a killed process loses nothing, a power cut at worst the last flushes, never half of one.
    Query(db, "PRAGMA journal_mode=WAL").runToEnd();
    Query(db, "PRAGMA synchronous=NORMAL").runToEnd();
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    // IMMEDIATE takes the write lock at the start, where the busy timeout applies.
    c->begin = c->prepare("BEGIN IMMEDIATE");
    c->commit = c->prepare("COMMIT");
    c->rollback = c->prepare("ROLLBACK");
    c->upsert = c->prepare(
        "INSERT INTO preference (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    c->erase = c->prepare("DELETE FROM preference WHERE key = ?1");
    c->eraseAll = c->prepare("DELETE FROM preference");
    return c;
}

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
    if (const std::string why = connect(); !why.empty()) failed(why);
}

PreferenceStore::~PreferenceStore() {
    save();
    if (hasUnsavedChanges()) log().error("preferences: the changes not saved to " + quoted(file_) + " are lost");
}

// Opens the file, setting it aside first when it is damaged; empty on success, else why it cannot be opened.
std::string PreferenceStore::connect() {
    if (file_.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file_.parent_path(), ec);  // a failure shows when opening
    }
    std::string reason;
    try {
        openAndAdopt();
        return {};
    } catch (const OpenError& e) {
        if (inUseElsewhere(e.code)) return quoted(file_) + " is in use elsewhere (" + e.message + ")";
        reason = e.message;
    }
    if (std::string why = setAside(reason); !why.empty()) return why;
    try {
        openAndAdopt();
        return {};
    } catch (const OpenError& e) {
        return "cannot make a fresh store in " + quoted(file_) + " (" + e.message + ")";
    }
}

// Takes in what the file holds, under the changes made while it could not be opened. Throws an OpenError.
void PreferenceStore::openAndAdopt() {
    Values loaded;
    std::vector<std::string> dropped;
    connection_ = Connection::open(file_, loaded, dropped);
    if (eraseAllFirst_) return;
    for (auto& [key, value] : loaded) {
        if (changedKeys_.find(key) == changedKeys_.end()) values_.emplace(key, std::move(value));
    }
    for (std::string& key : dropped) changedKeys_.insert(std::move(key));  // deleted from the file at the next flush
}

// Empty when the file was set aside, else why it could not be.
std::string PreferenceStore::setAside(const std::string& reason) {
    if (!existsOnDisk(file_)) return "cannot open " + quoted(file_) + " (" + reason + ")";
    for (int n = 1;; ++n) {
        const std::filesystem::path aside = withSuffix(file_, ".damaged-" + std::to_string(n));
        bool taken = existsOnDisk(aside);
        for (const char* suffix : kJournalSuffixes) taken = taken || existsOnDisk(withSuffix(aside, suffix));
        if (taken) continue;

        std::error_code ec;
        std::filesystem::rename(file_, aside, ec);
        if (ec) {
            return quoted(file_) + " is damaged (" + reason + ") and cannot be set aside (" + ec.message() + ")";
        }
        // Its journals go with it: left behind, SQLite would replay them into the fresh store.
        for (const char* suffix : kJournalSuffixes) {
            if (existsOnDisk(withSuffix(file_, suffix))) {
                std::filesystem::rename(withSuffix(file_, suffix), withSuffix(aside, suffix), ec);
            }
        }
        log().warning("preferences: " + quoted(file_) + " is damaged (" + reason + "); set aside as " +
                      quoted(aside) + ", starting empty");
        return {};
    }
}

void PreferenceStore::failed(const std::string& why) {
    if (!failing_) {
        log().error("preferences: " + why + "; the changes are kept and saving is tried again later");
        if (!toldPlayer_) {
            playerNotices().post("Your progress cannot be saved in " + file_.parent_path().string() +
                                 " at the moment; the game keeps trying.");
            toldPlayer_ = true;
        }
        retryDelay_ = kFirstRetrySeconds;
    } else {
        retryDelay_ = std::min(retryDelay_ * 2.0, kLongestRetrySeconds);
    }
    failing_ = true;
    retryAt_ = time().preciseUnscaledSinceStart() + retryDelay_;
}

const PreferenceStore::Value* PreferenceStore::find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int PreferenceStore::getInt(std::string_view key, int defaultValue) const {
    const int* value = held<int>(find(key));
    return value ? *value : defaultValue;
}

float PreferenceStore::getFloat(std::string_view key, float defaultValue) const {
    const float* value = held<float>(find(key));
    return value ? *value : defaultValue;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = held<std::string>(find(key));
    return value ? *value : std::string(defaultValue);
}

void PreferenceStore::setInt(std::string_view key, int value) { set(key, value); }

void PreferenceStore::setFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        log().warning("preferences: \"" + std::string(key) + "\" not set: NaN cannot be stored");
        return;
    }
    set(key, value);
}

void PreferenceStore::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

void PreferenceStore::set(std::string_view key, Value value) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        const float* had = std::get_if<float>(&it->second);
        const float* now = std::get_if<float>(&value);
        // Floats compare by their bits, so that 0.0 over -0.0 is a change.
        const bool same = had && now ? std::bit_cast<uint32_t>(*had) == std::bit_cast<uint32_t>(*now)
                                     : it->second == value;
        if (same) return;
        it->second = std::move(value);
    }
    if (changedKeys_.find(key) == changedKeys_.end()) changedKeys_.emplace(key);
}

bool PreferenceStore::hasKey(std::string_view key) const { return find(key) != nullptr; }

void PreferenceStore::deleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    if (changedKeys_.find(key) == changedKeys_.end()) changedKeys_.emplace(key);
}

void PreferenceStore::deleteAll() {
    if (values_.empty() && !hasUnsavedChanges()) return;
    values_.clear();
    changedKeys_.clear();
    eraseAllFirst_ = true;
}

bool PreferenceStore::hasUnsavedChanges() const { return eraseAllFirst_ || !changedKeys_.empty(); }

void PreferenceStore::flush() {
    if (!hasUnsavedChanges() || (failing_ && time().preciseUnscaledSinceStart() < retryAt_)) return;
    attempt();
}

void PreferenceStore::save() {
    if (hasUnsavedChanges()) attempt();
}

void PreferenceStore::attempt() {
    if (!connection_) {
        if (const std::string why = connect(); !why.empty()) return failed(why);
    }
    if (!write()) {
        const std::string why = sqlite3_errmsg(connection_->db);
        if (!sqlite3_get_autocommit(connection_->db)) run(connection_->rollback);
        return failed("could not save to " + quoted(file_) + " (" + why + ")");
    }
    changedKeys_.clear();
    eraseAllFirst_ = false;
    if (failing_) log().info("preferences: saved to " + quoted(file_) + " again");
    failing_ = false;
    if (onSaved_) onSaved_();
}

bool PreferenceStore::write() {
    const Connection& c = *connection_;
    if (run(c.begin) != SQLITE_DONE) return false;
    if (eraseAllFirst_ && run(c.eraseAll) != SQLITE_DONE) return false;
    for (const std::string& key : changedKeys_) {
        const Value* value = find(key);
        if (!value) {
            // After an erase of everything, a deleted key is already gone.
            if (eraseAllFirst_) continue;
            if (bindText(c.erase, 1, key) != SQLITE_OK || run(c.erase) != SQLITE_DONE) return false;
            continue;
        }
        if (bindText(c.upsert, 1, key) != SQLITE_OK || bindValue(c.upsert, 2, *value) != SQLITE_OK) {
            sqlite3_clear_bindings(c.upsert);
            return false;
        }
        if (run(c.upsert) != SQLITE_DONE) return false;
    }
    return run(c.commit) == SQLITE_DONE;
}

const std::filesystem::path& PreferenceStore::file() const { return file_; }

}  // namespace engine
