/*
 * Keeps the offered commands in one list for the whole process, in the order of their latest
 * offer.
 */
#include "engine/input/ScriptCommands.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

std::vector<ScriptCommands::Command>& commands() {
    // Built on first use, so an offer made during static initialization finds a live list.
    static std::vector<ScriptCommands::Command> offered;
    return offered;
}

}  // namespace

void ScriptCommands::offer(std::string name, size_t numberCount, Run run) {
    std::vector<Command>& offered = commands();
    std::erase_if(offered, [&name](const Command& command) { return command.name == name; });
    offered.push_back({std::move(name), numberCount, std::move(run)});
}

const ScriptCommands::Command* ScriptCommands::find(std::string_view name) {
    const std::vector<Command>& offered = commands();
    const auto found = std::find_if(offered.begin(), offered.end(),
                                    [name](const Command& command) { return command.name == name; });
    // The pointer goes into the list itself, so a later offer() can leave it dangling.
    return found == offered.end() ? nullptr : &*found;
}

const std::vector<ScriptCommands::Command>& ScriptCommands::all() { return commands(); }

}  // namespace engine
