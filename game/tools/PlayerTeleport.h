#pragma once

#include "engine/math/Vec3.h"

// A scripted run's shortcut between distant rooms: the player's rig stands at once at a world
// place, keeping its facing. Offered to input scripts as `teleport X Y Z`; the game's rules stay
// as they are.
class PlayerTeleport {
public:
    static constexpr const char* kCommand = "teleport";

    static void offerToScripts();
    // Without a player in the scene nothing moves and the log says so.
    static void to(const engine::Vec3& place);
};
