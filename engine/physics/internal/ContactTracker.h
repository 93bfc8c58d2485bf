#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

class btDispatcher;
class btCollisionObject;

namespace engine {

class ColliderProxy;

// Which collider pairs touch, step to step, and the enter, stay and exit callbacks that follow.
class ContactTracker {
public:
    // Reads the pairs from Bullet's contact manifolds after a step and delivers the callbacks, by
    // creation order of the pair's colliders.
    void update(btDispatcher& dispatcher);
    // A collider that leaves the world takes its pairs along without an exit.
    void forget(uint64_t colliderSerial);

    // The collider a Bullet object stands for; index picks the child of a body's compound.
    static ColliderProxy* colliderOf(const btCollisionObject* object, int index);

private:
    struct Side {
        Ref<Collider> collider;
        Vec3 velocity;
    };
    struct Touch {
        Side a;  // the earlier made of the two
        Side b;
        bool trigger = false;
        std::vector<ContactPoint> contacts;  // normals from b toward a
    };
    enum class Phase { Enter, Stay, Exit };
    struct Event {
        Phase phase;
        Touch touch;
    };
    using Key = std::pair<uint64_t, uint64_t>;

    std::map<Key, Touch> readTouches(btDispatcher& dispatcher) const;
    std::vector<Event> changesTo(const std::map<Key, Touch>& now) const;
    static void deliver(const Event& event);
    static void deliverTrigger(Phase phase, Collider& receiver, Collider& other);
    static void deliverCollision(Phase phase, const Touch& touch, bool toA);

    std::map<Key, Touch> touching_;
};

}  // namespace engine
