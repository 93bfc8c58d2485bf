/*
 * Turns Bullet's contact points into enter, stay and exit callbacks by comparing the pairs of this
 * step with those of the step before. update swaps the two lists, readTouches fills the new one
 * sorted by key, findChanges walks both side by side and notes events, and deliver sends each
 * event to both colliders. The walk relies on both lists being sorted. forget only marks touches,
 * and the next walk passes over the marked ones.
 */
#include "engine/physics/internal/ContactTracker.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/core/ObjectMessages.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/internal/BodyProxy.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderProxy.h"

namespace engine {

namespace {

// Solid pairs count as touching up to this gap, so resting contact does not flicker; triggers need
// real overlap.
constexpr float kContactSlop = 0.01f;
constexpr float kTriggerDepth = 0.0f;

// Body velocities are those kept before the step, so a collision reports the speed of the impact
// and not of the rebound. Without a body or controller a collider counts as standing still.
Vec3 velocityOf(const ColliderProxy& proxy) {
    if (const BodyProxy* body = proxy.body()) return body->velocityBeforeStep();
    if (proxy.isController()) return static_cast<const CharacterController&>(proxy.collider()).velocity();
    return Vec3::zero();
}

bool worthReporting(const ColliderProxy& x, const ColliderProxy& y) {
    if (&x == &y || (!x.owner().movable && !y.owner().movable)) return false;
    // The null test matters: two colliders without a body both give null and must not pass for
    // parts of one body.
    if (x.body() && x.body() == y.body()) return false;
    return &x.collider().object() != &y.collider().object();
}

// Contacts reach only components that have started.
void sendContact(const Collider& receiver, Callback callback, std::string_view name,
                 const std::function<void(Component&)>& deliver) {
    sendToObject(receiver.object(), callback, name, deliver, MessageReach::Started);
}

}  // namespace

// An owner with a collider names it directly and index is ignored; for a body's compound the
// contact point's child index picks the part. Null comes back for an object without an owner, so
// callers must test for it.
ColliderProxy* ContactTracker::colliderOf(const btCollisionObject* object, int index) {
    const auto* owner = object ? static_cast<const ObjectOwner*>(object->getUserPointer()) : nullptr;
    if (!owner) return nullptr;
    if (owner->collider) return owner->collider;
    return owner->body ? owner->body->partAt(index) : nullptr;
}

void ContactTracker::forget(uint64_t colliderSerial) {
    for (size_t i = 0; i < touchingCount_; ++i) {
        Touch& touch = touching_[i];
        // Marking instead of erasing keeps indices valid while update is still going through its
        // events, as a callback may remove a collider.
        if (touch.key.first == colliderSerial || touch.key.second == colliderSerial) touch.forgotten = true;
    }
}

// The slots past the count keep their contact lists' storage for the next step.
ContactTracker::Touch& ContactTracker::nextTouch() {
    // Growing may move the whole list, so a reference from an earlier call must not be used after
    // this one.
    if (touchingCount_ == touching_.size()) touching_.emplace_back();
    Touch& touch = touching_[touchingCount_++];
    touch.forgotten = false;
    touch.contacts.clear();
    return touch;
}

void ContactTracker::readTouches(btDispatcher& dispatcher) {
    readings_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        for (int i = 0; i < manifold->getNumContacts(); ++i) {
            const btManifoldPoint& point = manifold->getContactPoint(i);
            ColliderProxy* x = colliderOf(manifold->getBody0(), point.m_index0);
            ColliderProxy* y = colliderOf(manifold->getBody1(), point.m_index1);
            if (!x || !y || !worthReporting(*x, *y)) continue;
            const bool trigger = x->isTrigger() || y->isTrigger();
            // A solid pair 0.005 apart counts as touching; a trigger pair at the same gap does
            // not.
            if (point.getDistance() > (trigger ? kTriggerDepth : kContactSlop)) continue;
            // The pair gets one key whichever way round Bullet holds it: serials 7 and 3 become
            // (3, 7), with 3 as side a and the normal turned toward it.
            const bool xFirst = x->serial() < y->serial();
            // Bullet's normal points from body 1 toward body 0.
            const Vec3 normal = phys::toVec3(point.m_normalWorldOnB);
            const Vec3 at = phys::toVec3((point.m_positionWorldOnA + point.m_positionWorldOnB) * 0.5f);
            readings_.push_back({{std::min(x->serial(), y->serial()), std::max(x->serial(), y->serial())},
                                 readings_.size(), xFirst ? x : y, xFirst ? y : x, trigger, {at, xFirst ? normal : -normal}});
        }
    }
    // By pair, each pair's points in the order Bullet holds them (a stable sort would want memory).
    std::sort(readings_.begin(), readings_.end(), [](const Reading& p, const Reading& q) {
        return p.key != q.key ? p.key < q.key : p.order < q.order;
    });
    // Each run of equal keys makes one touch, even if its points came from several manifolds. The
    // inner loop takes at least the first reading, so i moves on.
    for (size_t i = 0; i < readings_.size();) {
        const Reading& first = readings_[i];
        Touch& touch = nextTouch();
        touch.key = first.key;
        touch.a = {Ref<Collider>(first.a->collider()), velocityOf(*first.a)};
        touch.b = {Ref<Collider>(first.b->collider()), velocityOf(*first.b)};
        touch.trigger = first.trigger;
        for (; i < readings_.size() && readings_[i].key == touch.key; ++i) {
            if (!touch.trigger) touch.contacts.push_back(readings_[i].point);
        }
    }
}

// Pairs forgotten since the step before count as never having touched.
void ContactTracker::findChanges() {
    events_.clear();
    size_t before = 0;
    size_t after = 0;
    // A merge of two sorted lists: with (1,2), (1,4) before and (1,4), (2,3) now, it gives an exit
    // for (1,2), a stay for (1,4) and an enter for (2,3).
    while (before < previousCount_ || after < touchingCount_) {
        if (before < previousCount_ && previous_[before].forgotten) {
            ++before;
        } else if (after == touchingCount_ || (before < previousCount_ && previous_[before].key < touching_[after].key)) {
            events_.push_back({Phase::Exit, before++});
        } else if (before == previousCount_ || touching_[after].key < previous_[before].key) {
            events_.push_back({Phase::Enter, after++});
        } else {
            events_.push_back({Phase::Stay, after++});
            ++before;
        }
    }
}

void ContactTracker::update(btDispatcher& dispatcher) {
    // Has to come before readTouches, which writes over touching_ from the start.
    std::swap(previous_, touching_);
    previousCount_ = touchingCount_;
    touchingCount_ = 0;
    readTouches(dispatcher);
    findChanges();
    for (const Event& event : events_) {
        // An exit has no touch in this step, so its contacts and velocities are those of the last
        // step in which the pair touched.
        deliver(event.phase, event.phase == Phase::Exit ? previous_[event.touch] : touching_[event.touch]);
    }
}

void ContactTracker::deliver(Phase phase, const Touch& touch) {
    for (const bool toA : {true, false}) {
        Collider* a = touch.a.collider.get();
        Collider* b = touch.b.collider.get();
        // A callback earlier in the round may have taken either side out of the world.
        if (!a || !b || !a->inPhysicsWorld() || !b->inPhysicsWorld()) return;
        if (touch.trigger) {
            deliverTrigger(phase, toA ? *a : *b, toA ? *b : *a);
        } else {
            deliverCollision(phase, touch, toA);
        }
    }
}

void ContactTracker::deliverTrigger(Phase phase, Collider& receiver, Collider& other) {
    switch (phase) {
        case Phase::Enter:
            sendContact(receiver, kTriggerEnter, "trigger enter", [&](Component& c) { c.onTriggerEnter(other); });
            break;
        case Phase::Stay:
            sendContact(receiver, kTriggerStay, "trigger stay", [&](Component& c) { c.onTriggerStay(other); });
            break;
        case Phase::Exit:
            sendContact(receiver, kTriggerExit, "trigger exit", [&](Component& c) { c.onTriggerExit(other); });
            break;
    }
}

// A callback that leads to another delivery in its round gets a collision of its own.
void ContactTracker::deliverCollision(Phase phase, const Touch& touch, bool toA) {
    Collider& receiver = toA ? *touch.a.collider.get() : *touch.b.collider.get();
    Collider& other = toA ? *touch.b.collider.get() : *touch.a.collider.get();
    // Moved out here and back at the end, which keeps the contact list's storage for the next
    // delivery.
    Collision collision = std::move(collision_);
    collision.collider = &other;
    collision.rigidbody = other.attachedBody();
    collision.contacts = touch.contacts;
    // Stored normals point toward a, so they are turned for b: each receiver gets normals that
    // point toward itself.
    if (!toA) {
        for (ContactPoint& contact : collision.contacts) contact.normal = -contact.normal;
    }
    // The other's velocity as seen from the receiver: with a at 2 and b at -1 along x, a is told
    // -3 and b is told 3.
    collision.relativeVelocity = toA ? touch.b.velocity - touch.a.velocity : touch.a.velocity - touch.b.velocity;
    switch (phase) {
        case Phase::Enter:
            sendContact(receiver, kCollisionEnter, "collision enter", [&](Component& c) { c.onCollisionEnter(collision); });
            break;
        case Phase::Stay:
            sendContact(receiver, kCollisionStay, "collision stay", [&](Component& c) { c.onCollisionStay(collision); });
            break;
        case Phase::Exit:
            sendContact(receiver, kCollisionExit, "collision exit", [&](Component& c) { c.onCollisionExit(collision); });
            break;
    }
    collision_ = std::move(collision);
}

}  // namespace engine
