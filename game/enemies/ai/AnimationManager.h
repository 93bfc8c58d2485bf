#pragma once

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Link.h"

class VigilAI;

namespace VigilAISpace {

// Plays a creature's animations on layer 0 of its animation controller, never restarting the one
// asked for last.
class AnimationManager {
public:
    AnimationManager(engine::Ref<engine::Animator> controller, engine::Ref<VigilAI> owner)
        : anim(std::move(controller)), vigil(std::move(owner)) {}

    engine::Ref<engine::Animator> anim;
    engine::Ref<VigilAI> vigil;
    std::string currentState;  // cross-faded to last; empty when reset

    // Cross-fades over time seconds to the named state. The empty name switches the controller
    // off; a name it does not have switches it on and changes nothing else. With overplay the
    // same name plays again next time.
    void Play(const std::string& state, float time, bool overplay = false);
    void ResetLastState() { currentState.clear(); }

private:
};

}  // namespace VigilAISpace
