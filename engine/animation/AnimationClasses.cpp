#include "engine/animation/AnimationClasses.h"

#include "engine/animation/Animator.h"

namespace engine {

void registerAnimationClasses() { classOf<Animator>(); }

}  // namespace engine
