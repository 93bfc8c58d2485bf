#include "engine/physics/internal/ContactTracker.h"

#include <btBulletCollisionCommon.h>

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

Vec3 velocityOf(const ColliderProxy& proxy) {
    if (const BodyProxy* body = proxy.body()) return body->velocityBeforeStep();
    if (proxy.isController()) return static_cast<const CharacterController&>(proxy.collider()).velocity();
    return Vec3::zero();
}

bool worthReporting(const ColliderProxy& x, const ColliderProxy& y) {
    if (&x == &y || (!x.owner().movable && !y.owner().movable)) return false;
    if (x.body() && x.body() == y.body()) return false;
    return &x.collider().object() != &y.collider().object();
}

// Contacts reach only components that have started.
void sendContact(const Collider& receiver, Callback callback, std::string_view name,
                 const std::function<void(Component&)>& deliver) {
    sendToObject(receiver.object(), callback, name, deliver, MessageReach::Started);
}

}  // namespace

ColliderProxy* ContactTracker::colliderOf(const btCollisionObject* object, int index) {
    const auto* owner = object ? static_cast<const ObjectOwner*>(object->getUserPointer()) : nullptr;
    if (!owner) return nullptr;
    if (owner->collider) return owner->collider;
    return owner->body ? owner->body->partAt(index) : nullptr;
}

void ContactTracker::forget(uint64_t colliderSerial) {
    std::erase_if(touching_, [colliderSerial](const auto& entry) {
        return entry.first.first == colliderSerial || entry.first.second == colliderSerial;
    });
}

std::map<ContactTracker::Key, ContactTracker::Touch> ContactTracker::readTouches(btDispatcher& dispatcher) const {
    std::map<Key, Touch> now;
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        for (int i = 0; i < manifold->getNumContacts(); ++i) {
            const btManifoldPoint& point = manifold->getContactPoint(i);
            ColliderProxy* x = colliderOf(manifold->getBody0(), point.m_index0);
            ColliderProxy* y = colliderOf(manifold->getBody1(), point.m_index1);
            if (!x || !y || !worthReporting(*x, *y)) continue;
            const bool trigger = x->isTrigger() || y->isTrigger();
            if (point.getDistance() > (trigger ? kTriggerDepth : kContactSlop)) continue;
            const bool xFirst = x->serial() < y->serial();
            ColliderProxy& a = xFirst ? *x : *y;
            ColliderProxy& b = xFirst ? *y : *x;
            auto [entry, fresh] = now.try_emplace(Key{a.serial(), b.serial()});
            Touch& touch = entry->second;
            if (fresh) {
                touch.a = {Ref<Collider>(a.collider()), velocityOf(a)};
                touch.b = {Ref<Collider>(b.collider()), velocityOf(b)};
                touch.trigger = trigger;
            }
            if (trigger) continue;
            // Bullet's normal points from body 1 toward body 0.
            const Vec3 normal = phys::toVec3(point.m_normalWorldOnB);
            const Vec3 at = phys::toVec3((point.m_positionWorldOnA + point.m_positionWorldOnB) * 0.5f);
            touch.contacts.push_back({at, xFirst ? normal : -normal});
        }
    }
    return now;
}

std::vector<ContactTracker::Event> ContactTracker::changesTo(const std::map<Key, Touch>& now) const {
    std::vector<Event> events;
    auto before = touching_.begin();
    auto after = now.begin();
    while (before != touching_.end() || after != now.end()) {
        if (after == now.end() || (before != touching_.end() && before->first < after->first)) {
            events.push_back({Phase::Exit, before->second});
            ++before;
        } else if (before == touching_.end() || after->first < before->first) {
            events.push_back({Phase::Enter, after->second});
            ++after;
        } else {
            events.push_back({Phase::Stay, after->second});
            ++before;
            ++after;
        }
    }
    return events;
}

void ContactTracker::update(btDispatcher& dispatcher) {
    std::map<Key, Touch> now = readTouches(dispatcher);
    const std::vector<Event> events = changesTo(now);
    touching_ = std::move(now);
    for (const Event& event : events) deliver(event);
}

void ContactTracker::deliver(const Event& event) {
    const Touch& touch = event.touch;
    for (const bool toA : {true, false}) {
        Collider* a = touch.a.collider.get();
        Collider* b = touch.b.collider.get();
        // A callback earlier in the round may have taken either side out of the world.
        if (!a || !b || !a->inPhysicsWorld() || !b->inPhysicsWorld()) return;
        if (touch.trigger) {
            deliverTrigger(event.phase, toA ? *a : *b, toA ? *b : *a);
        } else {
            deliverCollision(event.phase, touch, toA);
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

void ContactTracker::deliverCollision(Phase phase, const Touch& touch, bool toA) {
    Collider& receiver = toA ? *touch.a.collider.get() : *touch.b.collider.get();
    Collider& other = toA ? *touch.b.collider.get() : *touch.a.collider.get();
    Collision collision;
    collision.collider = &other;
    collision.rigidbody = other.attachedBody();
    collision.contacts = touch.contacts;
    if (!toA) {
        for (ContactPoint& contact : collision.contacts) contact.normal = -contact.normal;
    }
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
}

}  // namespace engine
