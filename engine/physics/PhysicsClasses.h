#pragma once

namespace engine {

// Makes the collider, body and controller classes known by name to scene files.
void registerPhysicsClasses();

}  // namespace engine
