#pragma once

namespace engine {

// Enters the input component classes into the class registry so scene files can name them.
// Safe to call more than once.
void registerInputClasses();

}  // namespace engine
