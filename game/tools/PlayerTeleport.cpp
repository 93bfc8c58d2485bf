/*
 * Registers a script command whose three numbers become a world position, then moves the object
 * that carries InputT2 there.
 */
#include "game/tools/PlayerTeleport.h"

#include <vector>

#include "engine/core/World.h"
#include "engine/input/ScriptCommands.h"
#include "game/framework/GameTrace.h"
#include "game/player/InputT2.h"

void PlayerTeleport::offerToScripts() {
    engine::ScriptCommands::offer(kCommand, 3, [](const std::vector<float>& numbers) {
        to({numbers[0], numbers[1], numbers[2]});
    });
}

void PlayerTeleport::to(const engine::Vec3& place) {
    InputT2* player = engine::findComponent<InputT2>();
    if (!player) {
        engine::log().warning("teleport: no player in the scene");
        return;
    }
    player->transform().setPosition(place);
    // Traced only after the move, so a run without a player records no teleport.
    GameTrace::teleported(place);
}
