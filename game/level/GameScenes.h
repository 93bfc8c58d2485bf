#pragma once

// The game's scenes, registered by name in build order.
class GameScenes {
public:
    static constexpr const char* kBootScene = "Boot";
    static constexpr const char* kGameScene = "Tamrin_big2";

    static void registerAll();
};
