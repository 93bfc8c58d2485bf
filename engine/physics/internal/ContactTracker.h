#pragma once

#include <cstdint>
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
// What it reads and hands out lives in storage kept from step to step.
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
    using Key = std::pair<uint64_t, uint64_t>;
    struct Side {
        Ref<Collider> collider;
        Vec3 velocity;
    };
    struct Touch {
        Key key;
        Side a;  // the earlier made of the two
        Side b;
        bool trigger = false;
        bool forgotten = false;
        std::vector<ContactPoint> contacts;  // normals from b toward a
    };
    // One contact point of a pair, as read.
    struct Reading {
        Key key;
        size_t order;  // of reading
        ColliderProxy* a;
        ColliderProxy* b;
        bool trigger;
        ContactPoint point;
    };
    enum class Phase { Enter, Stay, Exit };
    struct Event {
        Phase phase;
        size_t touch;  // in touching_, or in previous_ for an exit
    };

    void readTouches(btDispatcher& dispatcher);
    void findChanges();
    void deliver(Phase phase, const Touch& touch);
    static void deliverTrigger(Phase phase, Collider& receiver, Collider& other);
    void deliverCollision(Phase phase, const Touch& touch, bool toA);
    Touch& nextTouch();

    std::vector<Reading> readings_;
    std::vector<Touch> touching_;  // by key; the first touchingCount_ are in use
    size_t touchingCount_ = 0;
    std::vector<Touch> previous_;  // the step before
    size_t previousCount_ = 0;
    std::vector<Event> events_;
    Collision collision_;  // handed to the collision callbacks
};

}  // namespace engine
