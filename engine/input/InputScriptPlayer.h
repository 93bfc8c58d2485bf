#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/ActionValue.h"
#include "engine/input/InputBackend.h"
#include "engine/input/InputScript.h"
#include "engine/input/ScriptedInputBackend.h"

namespace engine {

struct TraceEvent;
class TraceSink;

// Plays an input script through scripted backends. The first section starts with the run; each
// later one waits until every line above it has been delivered (a hold's release may come later)
// and then for its trace event, and counts its times from that event's frame. Actions get their
// phases as a controller gives them: started and performed when one leaves rest, performed when
// its value changes, canceled when it comes back to rest. An aim turns the node's tracked pose, as
// it stands when the line falls due, to face an object of the scene.
class InputScriptPlayer : public InputBackend {
public:
    explicit InputScriptPlayer(InputScript script);
    ~InputScriptPlayer() override;
    InputScriptPlayer(const InputScriptPlayer&) = delete;
    InputScriptPlayer& operator=(const InputScriptPlayer&) = delete;

    void poll(InputFrame& frame) override;

    // Every line has been delivered.
    bool finished() const;

private:
    struct Anchor {
        uint64_t frame = 0;
        double unscaledTime = 0.0;
    };
    bool waiting() const;
    void heard(const TraceEvent& event);
    void start(size_t section, Anchor anchor);
    static void schedule(ScriptedInputBackend& timeline, Anchor anchor, const ScriptTime& due, InputEvent event);
    void deliver(InputEvent event, InputFrame& frame);
    void deliverDueAims(InputFrame& frame);
    void runDueCommands(const InputFrame& frame);

    // When a line kept off the timelines falls due: its time from its section's anchor.
    struct DueTime {
        DueTime(Anchor anchor, const ScriptTime& due);
        bool reached(const InputFrame& frame) const;

        bool inFrames = true;
        uint64_t frame = 0;
        double unscaledTime = 0.0;
    };

    // An aim waits here, not on a timeline: its pose, or its touch's place, is worked out when it
    // falls due.
    struct PendingAim {
        DueTime due;
        InputEvent event;  // a pose or a touch
        std::string target;
    };

    // A command of the program, run when it falls due.
    struct PendingCommand {
        DueTime due;
        std::string name;
        std::vector<float> numbers;
    };

    InputScript script_;
    TraceSink& trace_;  // the running engine's, watched while this plays
    ScriptedInputBackend lines_;
    ScriptedInputBackend releases_;  // of holds; each frame's come before its lines
    std::vector<PendingAim> aims_;    // in line order; each frame's come before its lines
    std::vector<PendingCommand> commands_;  // in line order; each frame's run before its input
    size_t next_ = 0;                // the section to start next
    std::optional<Anchor> heard_;    // when the awaited event came
    int watcher_ = 0;
    std::map<std::string, ActionValue, std::less<>> actions_;
};

}  // namespace engine
