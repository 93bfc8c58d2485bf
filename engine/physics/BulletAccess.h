#pragma once

// Engine side only, for measuring against Bullet itself: no game code includes this.

#include <cstddef>

#include "engine/math/Vec3.h"

class btCollisionWorld;

namespace engine {

class PhysicsWorld;

// The Bullet world behind the physics service, brought up to date with the scene.
btCollisionWorld* bulletCollisionWorld(PhysicsWorld& world);

// Casts each ray from origins[i] to ends[i] with btCollisionWorld::rayTest and Bullet's own
// closest-hit callback, straight on the given world; returns how many hit. The bench uses it as
// the baseline: its own build does not see Bullet's headers.
int bulletClosestRays(btCollisionWorld& world, const Vec3* origins, const Vec3* ends, size_t count);

}  // namespace engine
