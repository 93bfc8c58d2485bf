/*
 * Each step reads the AI's current target, hands its position to TurnTo along with the turn
 * animations, and plays the idle animation once TurnTo reports that the creature faces it.
 */
#include "game/enemies/ai/TurnToTargetBehaviour.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/SceneObject.h"
#include "game/enemies/ai/VigilAI.h"

namespace VigilAISpace {

void TurnToTargetBehaviour::describe(engine::ClassBuilder& b) {
    // Adds the base's enter and exit events, which would otherwise be missing from this class's
    // fields.
    StateBehaviour::describe(b);
    b.field("turnSpeed", &TurnToTargetBehaviour::turnSpeed);
    b.field("idleAnim", &TurnToTargetBehaviour::idleAnim);
    b.field("leftTurnAnim", &TurnToTargetBehaviour::leftTurnAnim);
    b.field("rightTurnAnim", &TurnToTargetBehaviour::rightTurnAnim);
    b.field("animT", &TurnToTargetBehaviour::animT);
}

void TurnToTargetBehaviour::onFrameStep() {
    VigilAI& ai = engine::need(*this, vigil, "vigil");
    const engine::SceneObject* target = ai.enemyToAttack.get();
    if (!target) {
        ai.SetState(VigilAI::State::alert);
        return;
    }
    const bool facing = ai.TurnTo(target->transform().position(), leftTurnAnim, rightTurnAnim, animT, turnSpeed, true);
    if (facing && ai.animManager) ai.animManager->Play(idleAnim, animT);
}

}  // namespace VigilAISpace
