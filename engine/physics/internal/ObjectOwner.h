#pragma once

namespace engine {

class BodyProxy;
class ColliderProxy;

// What every Bullet object of the physics world points back to through its user pointer.
struct ObjectOwner {
    ColliderProxy* collider = nullptr;  // a collider's own object; null for a body's compound
    BodyProxy* body = nullptr;          // the body it moves with, if any
    int layer = 0;
    bool movable = false;  // on a body or a controller: the side that makes a pair worth reporting
};

}  // namespace engine
