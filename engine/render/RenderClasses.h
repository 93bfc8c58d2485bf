#pragma once

namespace engine {

// Enters the camera, renderer, light, particle and post-processing classes into the class
// registry so scene files can name them. Safe to call more than once.
void registerRenderClasses();

}  // namespace engine
