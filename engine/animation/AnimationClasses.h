#pragma once

namespace engine {

// Registers the animation component classes by name, so scene and template files can use them.
void registerAnimationClasses();

}  // namespace engine
