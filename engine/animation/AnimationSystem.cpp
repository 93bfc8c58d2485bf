/*
 * Steps the listed animators once a frame, then drops those destroyed, disabled or on inactive
 * objects. Clearing registered_ on removal lets a later enable enter the animator again.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Guard.h"
#include "engine/core/Runtime.h"

namespace engine {

void AnimationSystem::add(Animator& animator) { animators_.emplace_back(animator); }

// Keyed by the controller's serial and the method, so animators sharing a controller share one
// warning.
bool AnimationSystem::firstUnanswered(const AnimatorController& controller, std::string_view method) {
    std::pair<uint64_t, std::string> key(controller.serial(), method);
    if (unanswered_.count(key)) return false;
    unanswered_.insert(std::move(key));
    return true;
}

void AnimationSystem::animate() {
    const float seconds = runtime().time.frameTime();
    // Animators enabled by an event during this loop wait for the next frame.
    const size_t count = animators_.size();
    // Indexed rather than iterated, because an event may enable another animator and grow the
    // vector, which can move its storage.
    for (size_t i = 0; i < count; ++i) {
        Animator* animator = animators_[i].get();
        if (animator && animator->activeAndEnabled()) {
            guarded(animator, "animate", [&] { animator->advance(seconds); });
        }
    }
    std::erase_if(animators_, [](const Ref<Animator>& ref) {
        Animator* animator = ref.get();
        if (animator && animator->activeAndEnabled()) return false;
        if (animator) animator->registered_ = false;
        return true;
    });
}

}  // namespace engine
