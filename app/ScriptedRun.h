#pragma once

#include <string>

#include "app/PlayOptions.h"

// What of a run is driven and watched from outside: its data folder, the input script it plays,
// the trace it writes and the signals that stop it.
class ScriptedRun {
public:
    static constexpr const char* kRunEnd = "run-end";
    // The input script's command that ends the run after its frame.
    static constexpr const char* kEndCommand = "end-run";

    // Before anything is read from or written to the data folder: empty, or what is wrong with
    // the options' script, trace or folder (and then nothing has been written).
    static std::string begin(const PlayOptions& options);
    // SIGINT or SIGTERM has come: the run ends before its next frame.
    static bool stopSignalled();
    // The input script has ended the run.
    static bool endedByScript();
    // Traces the end and closes the trace. Returns the exit code: 128 + the signal after one,
    // else the code given.
    static int end(const std::string& reason, long frames, int code);
};
