#pragma once

#include <vector>

#include "engine/math/Vec3.h"

namespace engine {

class Collider;
class Rigidbody;

struct ContactPoint {
    Vec3 point;
    Vec3 normal;  // unit length, pointing from the other collider toward the receiver's
};

// One side's view of a touching pair, handed to onCollisionEnter/Stay/Exit. The pointers are for
// use within the callback.
struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, or null for a static one
    std::vector<ContactPoint> contacts;
    // Velocity of the other side relative to the receiver, as it went into the step.
    Vec3 relativeVelocity;
};

}  // namespace engine
