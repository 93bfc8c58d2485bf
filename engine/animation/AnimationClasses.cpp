/*
 * Enters the animation components into the class registry through classOf, discarding what it
 * returns.
 */
#include "engine/animation/AnimationClasses.h"

#include "engine/animation/Animator.h"
#include "engine/animation/RotationConstraint.h"

namespace engine {

void registerAnimationClasses() {
    classOf<Animator>();
    classOf<RotationConstraint>();
}

}  // namespace engine
