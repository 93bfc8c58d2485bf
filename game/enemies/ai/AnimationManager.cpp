/*
 * Cross-fades to a named animation state, remembering the last name so that a request repeated
 * every frame does not restart it.
 */
#include "game/enemies/ai/AnimationManager.h"

#include "engine/animation/AnimatorController.h"
#include "game/enemies/ai/VigilAI.h"

namespace VigilAISpace {

namespace {

constexpr int kLayer = 0;

bool hasState(const engine::Animator& animator, const std::string& name) {
    const engine::AnimatorController* controller = animator.controller.get();
    // The layer list is tested first because indexing an empty one would be invalid.
    return controller && !controller->layers().empty() && controller->layers()[kLayer].findState(name) >= 0;
}

}  // namespace

void AnimationManager::Play(const std::string& state, float time, bool overplay) {
    if (state == currentState) return;
    const VigilAI* owner = vigil.get();
    engine::Animator* animator = owner ? engine::needForPart(*owner, anim, "anim") : anim.get();
    if (!animator) return;
    if (!state.empty() && hasState(*animator, state)) {
        animator->setEnabled(true);
        animator->crossFade(state, time, kLayer);
        // Storing an empty name lets the same request get past the first test next time.
        currentState = overplay ? std::string() : state;
        return;
    }
    animator->setEnabled(!state.empty());
}

}  // namespace VigilAISpace
