#pragma once

namespace engine {

// Enters every component class of the engine into the class registry, so scene and template
// files can name them. Safe to call more than once.
void registerEngineClasses();

}  // namespace engine
