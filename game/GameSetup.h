#pragma once

#include <string>
#include <vector>

// Everything the game declares to the engine before the first scene loads: layer names,
// execution priorities, the component classes that scene files name, and the scenes.
class GameSetup {
public:
    static void registerAll();
    // The controller actions the game reads, by the names its classes bind unless a scene says
    // otherwise: the player controller's and the locomotion provider's.
    static std::vector<std::string> actionNames();
    // The commands the game offers input scripts (a scripted run's shortcuts).
    static void offerScriptCommands();
};
