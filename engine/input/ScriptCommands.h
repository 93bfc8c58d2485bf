#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What an input script may ask of the program beside input: moving the player, ending the run.
// The program offers each command by name with the count of numbers it takes; a script line
// `120f NAME N...` runs it when the line falls due, before that frame's input.
class ScriptCommands {
public:
    using Run = std::function<void(const std::vector<float>& numbers)>;
    struct Command {
        std::string name;
        size_t numberCount = 0;
        Run run;
    };

    // A command offered again under the same name replaces the earlier one.
    static void offer(std::string name, size_t numberCount, Run run);
    static const Command* find(std::string_view name);
    static const std::vector<Command>& all();
};

}  // namespace engine
