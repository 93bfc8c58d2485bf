/*
 * Connects a run to what drives and watches it from outside. begin applies the data folder, then
 * the input script, then the trace, and installs the signal handlers last; the first step that
 * fails returns its message and leaves the rest undone. Two flags in this file carry a request to
 * stop, one set by the signal handler and one by the script's end command, and the accessors only
 * read them. end closes the trace and settles the exit code.
 */
#include "app/ScriptedRun.h"

#include <csignal>
#include <memory>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/data/Data.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/input/ScriptCommands.h"
#include "game/GameSetup.h"
#include "game/framework/GameTrace.h"

namespace {

// A signal handler may write an object of this type with defined behaviour. It holds the signal's
// number, 0 until one comes, because end needs the number for the exit code.
volatile std::sig_atomic_t stopSignal = 0;
bool scriptEnded = false;

// The first signal ends the run after its frame; a second one, the default way.
void installStopSignals() {
    struct sigaction action {};
    action.sa_handler = [](int signal) { stopSignal = signal; };
    sigemptyset(&action.sa_mask);
    // The default action is put back as the handler is entered, and for that signal alone: a
    // SIGTERM after a SIGINT is still caught once.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

engine::InputScriptWords scriptWords() {
    engine::InputScriptWords words;
    words.actions = GameSetup::actionNames();
    words.events = engine::TraceSink::engineEvents();
    words.events.insert(words.events.end(), GameTrace::events().begin(), GameTrace::events().end());
    for (const engine::ScriptCommands::Command& command : engine::ScriptCommands::all()) {
        words.commands.emplace_back(command.name, command.numberCount);
    }
    return words;
}

}  // namespace

std::string ScriptedRun::begin(const PlayOptions& options) {
    if (options.dataFolder) {
        // Starts from the folders in force, so that only the persistent one changes.
        engine::DataFolders folders = engine::dataFolders();
        folders.persistentData = *options.dataFolder;
        engine::setDataFolders(folders);
    }
    if (options.inputScript) {
        // The commands are offered before the script is read, because scriptWords builds the list
        // of words the reader accepts from ScriptCommands::all().
        GameSetup::offerScriptCommands();
        engine::ScriptCommands::offer(kEndCommand, 0, [](const std::vector<float>&) { scriptEnded = true; });
        engine::InputScript::Result read = engine::InputScript::readFile(*options.inputScript, scriptWords());
        if (!read.ok()) return read.error;
        engine::input().addExtraBackend(std::make_unique<engine::InputScriptPlayer>(std::move(*read.script)));
    }
    if (options.trace) {
        if (std::string error = engine::trace().open(*options.trace); !error.empty()) return error;
    }
    installStopSignals();
    return {};
}

bool ScriptedRun::stopSignalled() { return stopSignal != 0; }

bool ScriptedRun::endedByScript() { return scriptEnded; }

int ScriptedRun::end(const std::string& reason, long frames, int code) {
    engine::trace().record(kRunEnd, {{"reason", reason}, {"frames", frames}});
    engine::trace().close();
    // A signal wins over the code passed in: SIGINT is 2 and gives 130, SIGTERM is 15 and gives
    // 143.
    return stopSignal != 0 ? 128 + stopSignal : code;
}
