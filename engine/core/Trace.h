#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// One value of a trace event, held as its JSON text.
class TraceValue {
public:
    TraceValue(bool value) : json_(value ? "true" : "false") {}
    TraceValue(int value);
    TraceValue(long value);
    TraceValue(unsigned long value);
    TraceValue(long long value);
    TraceValue(unsigned long long value);
    TraceValue(float value);   // not finite: null
    TraceValue(double value);  // not finite: null
    TraceValue(std::string_view text);
    TraceValue(const std::string& text) : TraceValue(std::string_view(text)) {}
    TraceValue(const char* text) : TraceValue(std::string_view(text)) {}
    static TraceValue null();
    static TraceValue list(const std::vector<TraceValue>& items);

    const std::string& json() const { return json_; }
    // The value is this number, or this text (a script's words compare so).
    bool matches(std::string_view word) const;

private:
    TraceValue() = default;
    std::string json_;
};

struct TraceField {
    std::string name;
    TraceValue value;
};

// What happened, at which frame and time.
struct TraceEvent {
    std::string kind;
    std::vector<TraceField> fields;
    uint64_t frame = 0;
    double time = 0.0;          // game time since start
    double unscaledTime = 0.0;  // what a script's seconds count

    const TraceValue* field(std::string_view name) const;
    // {"frame":12,"time":0.1875,"unscaled":0.1875,"event":"kind",...fields}
    std::string jsonLine() const;
};

// The run's record of game events: one JSON line per event, written to a file as it happens
// (flushed line by line, so a run stopped at any moment leaves whole lines), and handed to
// watchers (an input script waiting for an event). Recording costs nothing while neither is there.
class TraceSink {
public:
    using Watcher = std::function<void(const TraceEvent&)>;

    // The engine's own events.
    static constexpr const char* kSceneLoaded = "scene-loaded";
    static constexpr const char* kHubEvent = "hub";
    static constexpr const char* kSave = "save";
    static constexpr const char* kTimeScale = "time-scale";
    static const std::vector<std::string>& engineEvents();

    TraceSink() = default;
    ~TraceSink() { close(); }
    TraceSink(const TraceSink&) = delete;
    TraceSink& operator=(const TraceSink&) = delete;

    // Empty on success, else why the file cannot be written. Replaces a file already there.
    std::string open(const std::filesystem::path& file);
    void close();
    bool fileOpen() const { return file_ != nullptr; }

    bool active() const { return file_ != nullptr || !watchers_.empty(); }
    void record(std::string_view kind, std::vector<TraceField> fields = {});

    // Ids are positive. A watcher added while an event is handed out sees the next one; one
    // removed then is not called again.
    int watch(Watcher watcher);
    void unwatch(int id);

private:
    bool watching(int id) const;

    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
    bool writeFailed_ = false;
    std::vector<std::pair<int, Watcher>> watchers_;
    int nextWatcher_ = 1;
};

// The running engine's trace.
TraceSink& trace();

// A hub event's argument as the trace shows it: numbers and texts as they are, an engine object
// (a collider, a scene object) by its object's name.
template <typename T>
TraceValue traceArgument(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, float> ||
                  std::is_convertible_v<const T&, std::string_view>) {
        return TraceValue(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return TraceValue(static_cast<double>(value));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        return TraceValue(static_cast<long long>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return TraceValue(static_cast<unsigned long long>(value));
    } else if constexpr (std::is_pointer_v<T>) {
        if constexpr (requires { value->object().name(); }) {
            return value ? TraceValue(value->object().name()) : TraceValue::null();
        } else {
            static_assert(requires { value->name(); }, "a hub argument is traced as a number, a text or a name");
            return value ? TraceValue(value->name()) : TraceValue::null();
        }
    } else {
        static_assert(std::is_arithmetic_v<T>, "a hub argument is traced as a number, a text or a name");
    }
}

// A raise of a named hub event: {"event":"hub","name":"PointUp","args":[10]}.
template <typename... Args>
void traceHubEvent(std::string_view name, const Args&... args) {
    TraceSink& sink = trace();
    if (!sink.active()) return;
    sink.record(TraceSink::kHubEvent, {{"name", name}, {"args", TraceValue::list({traceArgument(args)...})}});
}

}  // namespace engine
