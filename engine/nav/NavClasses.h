#pragma once

namespace engine {

// Makes the navigation components known by name to scene files.
void registerNavClasses();

}  // namespace engine
