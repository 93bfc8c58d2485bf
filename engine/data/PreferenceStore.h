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
    // Opens (or creates) the store in this file. A damaged or unreadable file is set aside by renaming it
    // (to "<file>.damaged-<n>" with the first free n; never deleted) and a fresh store is made, with a log line.
    explicit PreferenceStore(std::filesystem::path file);
    ~PreferenceStore();  // flushes what is unsaved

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
    // engine at the end of a frame that changed the store (at most every 0.5 s), and at once on save,
    // pause and quit.
    // When the write fails, an error is logged and the changes stay pending for the next flush.
    void flush();
    void save() { flush(); }

    const std::filesystem::path& file() const;

private:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    struct Connection;

    void open();
    bool setAside(const std::string& reason);
    void set(std::string_view key, Value value);
    const Value* find(std::string_view key) const;
    bool write();

    std::filesystem::path file_;
    std::unique_ptr<Connection> connection_;  // none when the file could not be opened at all
    Values values_;
    std::set<std::string, std::less<>> changedKeys_;  // set or deleted since the last flush
    bool eraseAllFirst_ = false;                      // deleteAll since the last flush
};

}  // namespace engine
