/*
 * Turns game events into JSON lines and hands them to the open file and to the watchers. Values
 * become JSON text as soon as they are made, so writing a line is mere joining of strings. record
 * stamps each event with the frame and both clocks, writes it, and then calls the watchers, which
 * therefore run after the line has been tried on the file.
 */
#include "engine/core/Trace.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/core/NumberText.h"
#include "engine/core/World.h"

namespace engine {

namespace {

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    constexpr char kHex[] = "0123456789abcdef";
                    out += "\\u00";
                    out += kHex[(c >> 4) & 0xf];
                    out += kHex[c & 0xf];
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

}  // namespace

TraceValue::TraceValue(int value) : json_(std::to_string(value)) {}
TraceValue::TraceValue(long value) : json_(std::to_string(value)) {}
TraceValue::TraceValue(unsigned long value) : json_(std::to_string(value)) {}
TraceValue::TraceValue(long long value) : json_(std::to_string(value)) {}
TraceValue::TraceValue(unsigned long long value) : json_(std::to_string(value)) {}
// JSON has no way to write NaN or infinity, hence null.
TraceValue::TraceValue(float value) : json_(std::isfinite(value) ? numberText(value) : "null") {}
TraceValue::TraceValue(double value) : json_(std::isfinite(value) ? numberText(value) : "null") {}
TraceValue::TraceValue(std::string_view text) : json_(jsonString(text)) {}

TraceValue TraceValue::null() {
    TraceValue value;
    value.json_ = "null";
    return value;
}

TraceValue TraceValue::list(const std::vector<TraceValue>& items) {
    TraceValue value;
    value.json_ = "[";
    for (size_t i = 0; i < items.size(); ++i) value.json_ += (i ? "," : "") + items[i].json_;
    value.json_ += "]";
    return value;
}

// The word is tried bare and quoted, so 10 matches both the number 10 and the text "10", and true
// matches both the flag and the text.
bool TraceValue::matches(std::string_view word) const { return json_ == word || json_ == jsonString(word); }

const TraceValue* TraceEvent::field(std::string_view name) const {
    for (const TraceField& f : fields) {
        if (f.name == name) return &f.value;
    }
    return nullptr;
}

std::string TraceEvent::jsonLine() const {
    std::string line = "{\"frame\":" + std::to_string(frame) + ",\"time\":" + TraceValue(time).json() +
                       ",\"unscaled\":" + TraceValue(unscaledTime).json() + ",\"event\":" + jsonString(kind);
    for (const TraceField& f : fields) line += "," + jsonString(f.name) + ":" + f.value.json();
    return line + "}";
}

const std::vector<std::string>& TraceSink::engineEvents() {
    static const std::vector<std::string> kinds = {kSceneLoaded, kHubEvent, kSave, kTimeScale};
    return kinds;
}

// A file already open is closed first. When opening fails no file is left open, but watchers still
// get their events.
std::string TraceSink::open(const std::filesystem::path& file) {
    close();
    file_ = std::fopen(file.c_str(), "w");
    if (!file_) return "cannot write the trace " + file.string() + ": " + std::strerror(errno);
    path_ = file;
    writeFailed_ = false;
    return {};
}

void TraceSink::close() {
    if (!file_) return;
    // fclose can fail while writing out what is still buffered. That is logged only if no earlier
    // write to this file has been reported.
    if (std::fclose(file_) != 0 && !writeFailed_) log().error("the trace " + path_.string() + " was not written whole");
    file_ = nullptr;
}

void TraceSink::record(std::string_view kind, std::vector<TraceField> fields) {
    if (!active()) return;
    const Time& clock = time();
    TraceEvent event{std::string(kind), std::move(fields), clock.frameCount(), clock.preciseSinceStart(),
                     clock.preciseUnscaledSinceStart()};
    if (file_) {
        const std::string line = event.jsonLine() + "\n";
        const bool written = std::fputs(line.c_str(), file_) >= 0 && std::fflush(file_) == 0;
        // Logged once per file: writeFailed_ stays set until the next open, so a full disk does
        // not log an error for every event. Later events are still tried.
        if (!written && !writeFailed_) log().error("cannot write the trace " + path_.string());
        writeFailed_ = writeFailed_ || !written;
    }
    // Watchers may call watch or unwatch while they run, which would upset a loop over watchers_
    // itself. The copy also keeps a watcher's function alive if it removes itself, and the check
    // by id skips those removed by an earlier one.
    const std::vector<std::pair<int, Watcher>> watchers = watchers_;
    for (const auto& [id, watcher] : watchers) {
        if (watching(id)) watcher(event);
    }
}

int TraceSink::watch(Watcher watcher) {
    const int id = nextWatcher_++;
    watchers_.emplace_back(id, std::move(watcher));
    return id;
}

bool TraceSink::watching(int id) const {
    return std::any_of(watchers_.begin(), watchers_.end(), [id](const auto& entry) { return entry.first == id; });
}

void TraceSink::unwatch(int id) {
    std::erase_if(watchers_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
