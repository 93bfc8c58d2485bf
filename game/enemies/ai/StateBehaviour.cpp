/*
 * Gives state behaviours their common switching: enabling fires the enter events and looks up the
 * AI, disabling fires the exit events.
 */
#include "game/enemies/ai/StateBehaviour.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/enemies/ai/VigilAI.h"

namespace VigilAISpace {

void StateBehaviour::describe(engine::ClassBuilder& b) {
    b.field("onStateEnter", &StateBehaviour::onStateEnter);
    b.field("onStateExit", &StateBehaviour::onStateExit);
}

void StateBehaviour::onEnabled() {
    // Fired before the lookup, so on the first enabling these listeners run while vigil is still
    // empty.
    engine::invokeAll(onStateEnter);
    vigil = getComponent<VigilAI>();
    if (!vigil) {
        engine::log().warning("No Vigil AI component found in the gameobject: " + object().name() +
                              ". AI behaviour will have issues.");
    }
}

void StateBehaviour::onDisabled() { engine::invokeAll(onStateExit); }

}  // namespace VigilAISpace
