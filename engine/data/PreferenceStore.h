#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// Typed settings kept in an SQLite file. Reads and writes go to a copy held in memory; flush()
// carries every change since the last flush to the file in one transaction, so a process killed
// at any moment leaves the file with either all of a flush or none of it.
// For the engine's thread only.
class PreferenceStore {
public:
    // Opens (or creates) the store in this file. A file SQLite cannot read, one that fails its integrity check
    // or one that does not hold the store's table alone is set aside whole by renaming it (to
    // "<file>.damaged-<n>" with the first free n; never deleted) and a fresh store is made, with a log line.
    // In a sound file each row is judged alone: a value of a type the store does not keep, or out of the
    // range of its type, is dropped with a log line naming its key (and leaves the file at the next flush);
    // the rest is kept. A file that cannot be opened at all (in use elsewhere, in a folder that cannot be
    // written) leaves the store empty and failing, as after a failed flush.
    explicit PreferenceStore(std::filesystem::path file);
    ~PreferenceStore();  // tries once more to write what is unsaved

    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A missing key, or one holding another type, reads as the default: nothing is converted.
    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string getString(std::string_view key, std::string_view defaultValue = "") const;

    void setInt(std::string_view key, int value);
    // NaN is refused with a warning (an SQLite REAL cannot hold it) and the key keeps what it held.
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key) const;  // whatever the type
    void deleteKey(std::string_view key);
    void deleteAll();

    // Setting a key to the value it already holds is not a change.
    bool hasUnsavedChanges() const;
    // Writes every change since the last flush in one transaction (nothing when unchanged). Called by the
    // engine at the end of a frame that changed the store (at most every 0.5 s of unscaled frame time).
    // While the file cannot be opened or written the changes stay pending and the store is failing: it tries
    // again after a growing delay (kFirstRetrySeconds, doubling up to kLongestRetrySeconds of unscaled time),
    // and flushes before then do nothing. The first failure is logged and, once for the store's life, shown to
    // the player (see PlayerNotices); later failures are not logged, a success again is.
    void flush();
    // As flush(), without waiting out the delay: an explicit save, and the engine's flush on pause and quit.
    void save();
    bool failing() const { return failing_; }
    // Called after each flush or save that wrote something.
    void setOnSaved(std::function<void()> callback) { onSaved_ = std::move(callback); }

    static constexpr double kFirstRetrySeconds = 1.0;
    static constexpr double kLongestRetrySeconds = 60.0;

    const std::filesystem::path& file() const;

private:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    struct Connection;

    std::string connect();
    void openAndAdopt();
    std::string setAside(const std::string& reason);
    void attempt();
    void failed(const std::string& why);
    void set(std::string_view key, Value value);
    const Value* find(std::string_view key) const;
    bool write();

    std::filesystem::path file_;
    std::unique_ptr<Connection> connection_;  // none when the file could not be opened at all
    Values values_;
    std::set<std::string, std::less<>> changedKeys_;  // set or deleted since the last flush
    bool eraseAllFirst_ = false;                      // deleteAll since the last flush
    bool failing_ = false;                            // since the last open or write that failed
    bool toldPlayer_ = false;
    double retryAt_ = 0.0;  // unscaled seconds since start
    double retryDelay_ = 0.0;
    std::function<void()> onSaved_;
};

}  // namespace engine
