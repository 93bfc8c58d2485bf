#pragma once

// Everything the game declares to the engine before the first scene loads: layer names,
// execution priorities, the component classes that scene files name, and the scenes.
class GameSetup {
public:
    static void registerAll();
};
