#pragma once

namespace engine {

// Registers the UI component classes by name, so scene files can use them.
void registerUIClasses();

}  // namespace engine
