#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

// The names a script may use: the controller actions the game reads, the events of the trace and
// the program's commands with the count of numbers each takes.
struct InputScriptWords {
    std::vector<std::string> actions;
    std::vector<std::string> events;
    std::vector<std::pair<std::string, size_t>> commands;
};

// When a line falls due, counted from its section's anchor: the start of the run, or the frame
// of the event its section waited for.
struct ScriptTime {
    // How frames and seconds compare: the step of a headless run.
    static constexpr double kFramesPerSecond = 64.0;

    bool inFrames = true;
    uint64_t frames = 0;
    double seconds = 0.0;  // unscaled
};

struct ScriptLine {
    int number = 0;  // in the file, from 1
    ScriptTime due;
    // An action event carries the value the action is to take; the player turns it into phases.
    InputEvent event;
    // A hold: the action goes back to rest this many frames later (at 64 frames to the second when
    // the line's time is in seconds).
    uint64_t holdFrames = 0;
    // An aim: the event is a pose of its node, turned when the line falls due to face the object
    // at this path ("Zombie C/head"), or a touch, put where the main camera sees that object then.
    std::string aimAt;
    // A command of the program instead of an event: its name and numbers.
    std::string command;
    std::vector<float> numbers;
};

// Waits for the next trace event of this kind whose named fields read as given.
struct ScriptWait {
    std::string event;
    std::vector<std::pair<std::string, std::string>> fields;
};

// The lines after one wait (the first section has none).
struct ScriptSection {
    std::optional<ScriptWait> wait;
    std::vector<ScriptLine> lines;
};

// A timeline of input read from a text file (the format is in assets/SCRIPTED-RUNS.md). A script
// with anything wrong in it is refused whole, with the file, the line and what is wrong.
class InputScript {
public:
    struct Result;

    static Result parse(std::string_view text, const std::string& fileName, const InputScriptWords& words);
    static Result readFile(const std::filesystem::path& file, const InputScriptWords& words);

    const std::vector<ScriptSection>& sections() const { return sections_; }

private:
    std::vector<ScriptSection> sections_;
};

struct InputScript::Result {
    std::optional<InputScript> script;
    std::string error;  // "FILE:LINE: what is wrong"
    bool ok() const { return script.has_value(); }
};

}  // namespace engine
