/*
 * Keeps named JSON records on disk, one object per file, across a read-only lookup folder and a
 * writable one. A save checks the name and value, sweeps out stale temporaries, writes and syncs a
 * new temporary, then renames it over the target, so a reader finds the old record or the new one
 * and not a half-written mix. A load makes the same sweep, then takes the first folder that has
 * the name. Failures are logged here and reach the caller as false or nullopt. The one state
 * shared between calls is the process-wide counter behind temporary names.
 */
#include "engine/data/RecordFiles.h"

#include "engine/core/JsonFloat.h"
#include "engine/core/JsonInput.h"

#include <fcntl.h>
#include <unistd.h>

#include <signal.h>

#include <atomic>
#include <charconv>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "engine/core/World.h"
#include "engine/data/FileBytes.h"

namespace engine {

namespace {

// The longest temporary name adds a dot, the mark, a process id and a count to this, which stays
// well under the usual 255-byte limit for a file name.
constexpr size_t kMaxNameLength = 64;

// Leaving out '.' and '/' keeps a name from stepping out of its folder, and lets writerOf() find
// the mark without ambiguity. Plain ranges do not depend on the locale.
bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

std::string fileNameOf(std::string_view name) { return std::string(name) + ".json"; }

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string errnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// Makes the rename itself survive a power cut; the record is already safe if this fails.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Must match what fileNameOf() and temporaryPathFor() build together; if either changes alone,
// writerOf() stops recognising leftovers and they pile up.
constexpr std::string_view kTemporaryMark = ".json.tmp-";

// Unique within the process and across processes sharing the folder, so two writers never share one:
// ".<name>.json.tmp-<process id>-<count>".
std::filesystem::path temporaryPathFor(const std::filesystem::path& target) {
    // Atomic, so saves on two threads get different counts.
    static std::atomic<unsigned> counter{0};
    // For "slot1.json" in process 4242, the first call gives ".slot1.json.tmp-4242-0".
    std::string name = "." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                       std::to_string(counter.fetch_add(1));
    return target.parent_path() / name;
}

// A whole number that is all of the text.
template <typename T>
std::optional<T> wholeText(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so "12x" parses as 12 but ends
    // early and is refused; empty text and overflow come back as errors.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The id of the process that wrote a temporary file of a save, from its name; nothing for other names.
std::optional<pid_t> writerOf(std::string_view fileName) {
    // In ".slot1.json.tmp-4242-0" the mark is at 6, the name is the 5 characters from 1, and
    // "4242-0" remains. A mark below 2 would leave no room for the dot and a name.
    const size_t mark = fileName.find(kTemporaryMark);
    if (fileName.front() != '.' || mark == std::string_view::npos || mark < 2 ||
        !RecordFiles::isValidName(fileName.substr(1, mark - 1))) {
        return std::nullopt;
    }
    const std::string_view numbers = fileName.substr(mark + kTemporaryMark.size());
    const size_t dash = numbers.find('-');
    if (dash == std::string_view::npos || !wholeText<unsigned>(numbers.substr(dash + 1))) return std::nullopt;
    const std::optional<pid_t> pid = wholeText<pid_t>(numbers.substr(0, dash));
    // kill() takes zero and negative ids to mean process groups, so they must not reach
    // processRuns().
    return pid && *pid > 0 ? pid : std::nullopt;
}

// Signal 0 delivers nothing and only tests for the process. ESRCH alone proves it is gone; a
// refusal such as EPERM means it exists. This process counts as running, which protects saves in
// progress on other threads.
bool processRuns(pid_t pid) { return pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH; }

// Temporary files of saves that were killed before their rename: their writers no longer run. A file whose
// writer still runs (or whose id now names another process) is left alone.
void removeLeftoverTemporaries(const std::filesystem::path& folder) {
    std::error_code ec;
    // With the error_code forms, a missing or unreadable folder just ends the sweep instead of
    // throwing.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::optional<pid_t> writer = writerOf(it->path().filename().native());
        if (!writer || processRuns(*writer)) continue;
        // Another process may sweep the same folder, so only the one whose unlink succeeds logs
        // it.
        if (::unlink(it->path().c_str()) == 0) {
            log().info("record files: removed " + it->path().string() + ", left by a save that was stopped");
        }
    }
}

}  // namespace

RecordFiles::RecordFiles(std::filesystem::path streamingAssets, std::filesystem::path persistentData)
    : streamingAssets_(std::move(streamingAssets)), persistentData_(std::move(persistentData)) {}

bool RecordFiles::isValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    for (char c : name) {
        if (!isNameCharacter(c)) return false;
    }
    return true;
}

bool RecordFiles::save(std::string_view name, const nlohmann::json& record) const {
    if (!isValidName(name)) {
        log().error("record not saved: bad record name " + quoted(name));
        return false;
    }
    if (!record.is_object()) {
        log().error("record " + quoted(name) + " not saved: it is not a JSON object");
        return false;
    }
    std::string text;
    // dump() throws on strings that are not valid UTF-8; this happens before any file is touched.
    try {
        text = record.dump() + "\n";
    } catch (const nlohmann::json::exception& e) {
        log().error("record " + quoted(name) + " not saved: " + e.what());
        return false;
    }

    std::error_code ec;
    std::filesystem::create_directories(persistentData_, ec);
    if (ec) {
        log().error("record " + quoted(name) + " not saved: cannot create folder " + persistentData_.string() +
                    ": " + ec.message());
        return false;
    }

    removeLeftoverTemporaries(persistentData_);
    const std::filesystem::path target = persistentData_ / fileNameOf(name);
    // A name already taken (a file left at it, say) gives way to the next one.
    constexpr int kNameTries = 16;
    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < kNameTries && fd < 0; ++attempt) {
        temporary = temporaryPathFor(target);
        // O_EXCL makes open fail on an existing file rather than write into it. Only that failure
        // is worth another name; others would repeat.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        log().error("record " + quoted(name) + " not saved: cannot create " + temporary.string() + ": " +
                    errnoText(errno));
        return false;
    }
    // The data must be on disk before the rename, or a power cut could leave the new name pointing
    // at missing contents.
    const bool written = writeAllBytes(fd, text) && ::fsync(fd) == 0;
    // Saved at once because close() may overwrite errno.
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    // close() can report a late write error, so it counts as a failed save too.
    if (!written || !closed) {
        log().error("record " + quoted(name) + " not saved: cannot write " + temporary.string() + ": " +
                    errnoText(written ? errno : writeError));
        ::unlink(temporary.c_str());
        return false;
    }
    // Both paths are in one folder, hence one file system, where rename replaces the target in a
    // single step.
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        log().error("record " + quoted(name) + " not saved: cannot replace " + target.string() + ": " +
                    errnoText(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(persistentData_);
    return true;
}

std::optional<nlohmann::json> RecordFiles::load(std::string_view name) const {
    if (!isValidName(name)) {
        log().error("record not loaded: bad record name " + quoted(name));
        return std::nullopt;
    }
    removeLeftoverTemporaries(persistentData_);
    // The order decides which wins: a shipped record hides a saved one of the same name.
    for (const std::filesystem::path* folder : {&streamingAssets_, &persistentData_}) {
        const std::filesystem::path path = *folder / fileNameOf(name);
        std::error_code ec;
        const std::filesystem::file_status status = std::filesystem::status(path, ec);
        // Tested before ec, which may also be set for a file that is merely missing.
        if (status.type() == std::filesystem::file_type::not_found) continue;
        if (ec || status.type() != std::filesystem::file_type::regular) {
            log().error("record " + quoted(name) + " not loaded: " + path.string() + " is not a readable file");
            return std::nullopt;
        }
        std::ifstream in(path, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad() || !in.is_open()) {
            log().error("record " + quoted(name) + " not loaded: cannot read " + path.string());
            return std::nullopt;
        }
        nlohmann::json record;
        try {
            record = parseJsonText(text);
        } catch (const Failure& e) {
            log().error("record " + quoted(name) + " not loaded: " + path.string() + " is not one JSON object (" +
                        e.what() + ")");
            return std::nullopt;
        }
        // Valid JSON such as an array or a bare number parses but is still refused, matching what
        // save() accepts.
        if (!record.is_object()) {
            log().error("record " + quoted(name) + " not loaded: " + path.string() + " is not one JSON object");
            return std::nullopt;
        }
        return record;
    }
    log().info("record " + quoted(name) + " not found");
    return std::nullopt;
}

nlohmann::json RecordFiles::floatValue(float value) { return jsonFloat(value); }

}  // namespace engine
