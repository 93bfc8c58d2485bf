/*
 * Plays out hits by a countdown: a registered hit refills left_ with duration, each step takes the
 * frame's time off, and at zero or below the AI is handed its next state.
 */
#include "game/enemies/ai/HitReactionBehaviour.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/World.h"
#include "game/enemies/ai/VigilAI.h"

namespace VigilAISpace {

void HitReactionBehaviour::describe(engine::ClassBuilder& b) {
    StateBehaviour::describe(b);
    b.field("hitAnim", &HitReactionBehaviour::hitAnim);
    b.field("hitAnimT", &HitReactionBehaviour::hitAnimT);
    b.field("duration", &HitReactionBehaviour::duration);
}

void HitReactionBehaviour::onEnabled() {
    StateBehaviour::onEnabled();
    left_ = 0.0f;
}

void HitReactionBehaviour::onFrameStep() {
    VigilAI& ai = engine::need(*this, vigil, "vigil");
    if (ai.hitProps.hitRegister) {
        // Consumes the hit, so it starts the reaction once; a further hit during the reaction
        // refills the full duration.
        ai.hitProps.hitRegister = false;
        left_ = duration;
        if (ai.animManager) ai.animManager->Play(hitAnim, hitAnimT, true);
    }
    left_ -= engine::time().frameTime();
    if (left_ > 0.0f) return;
    ai.SetState(ai.enemyToAttack ? VigilAI::State::attack : VigilAI::State::alert);
}

}  // namespace VigilAISpace
