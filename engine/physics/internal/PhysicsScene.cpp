/*
 * Owns the Bullet world and matches it to the scene's colliders and bodies. A solid collider under
 * a body becomes part of that body's compound; triggers, controllers and colliders without a body
 * get a Bullet object of their own. step syncs settings and poses, updates joints, simulates and
 * writes poses back; queries sync through syncForQuery, and reportContacts sends the callbacks of
 * the step just made. Shapes, body settings and filtering change by taking the object out of the
 * world and adding it again.
 */
#include "engine/physics/internal/PhysicsScene.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BodyProxy.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderProxy.h"
#include "engine/physics/internal/JointSet.h"

namespace engine {

namespace {

// Pairs are chosen by the filter below, so every object shares one group and mask.
constexpr int kGroup = 1;
constexpr int kMask = -1;

const ObjectOwner* ownerOf(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object ? static_cast<const ObjectOwner*>(object->getUserPointer()) : nullptr;
}

// Bullet only pairs up objects whose layers collide, of which one moves, that are not parts of
// the same body.
class LayerFilter : public btOverlapFilterCallback {
public:
    explicit LayerFilter(const phys::LayerMatrix& layers) : layers_(layers) {}

    // Bullet asks this when two boxes begin to overlap and then keeps the pair, so a later layer
    // change has no effect on it until refilterAll adds the objects again.
    bool needBroadphaseCollision(btBroadphaseProxy* first, btBroadphaseProxy* second) const override {
        const ObjectOwner* a = ownerOf(first);
        const ObjectOwner* b = ownerOf(second);
        if (!a || !b || (!a->movable && !b->movable)) return false;
        if (a->body && a->body == b->body) return false;
        return layers_.collide(a->layer, b->layer);
    }

private:
    const phys::LayerMatrix& layers_;
};

std::string describe(const Collider& collider) {
    return collider.className() + " on \"" + collider.object().name() + "\"";
}

}  // namespace

PhysicsScene::PhysicsScene()
    : filter_(std::make_unique<LayerFilter>(layers_)),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())),
      joints_(std::make_unique<JointSet>(*world_)) {
    world_->setGravity(phys::toBt(gravity_));
    // Objects that do not simulate get their boxes refreshed when they are moved.
    world_->setForceUpdateAllAabbs(false);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
}

PhysicsScene::~PhysicsScene() {
    // Bullet holds plain pointers, so objects leave the world before the proxies that own them are
    // freed. Parts of a body have no object of their own.
    for (const auto& collider : colliders_) {
        if (btCollisionObject* object = collider->object()) removeObject(*object);
    }
    for (const auto& body : bodies_) removeRigid(*body);
}

btCollisionWorld& PhysicsScene::collisionWorld() { return *world_; }

void PhysicsScene::addCollider(Collider& collider) {
    if (collider.proxy_) return;
    colliders_.push_back(std::make_unique<ColliderProxy>(collider));
    ColliderProxy& proxy = *colliders_.back();
    collider.proxy_ = &proxy;
    freshColliders_.push_back(&proxy);
    proxy.watch(collider.transform(), movedColliders_);
    attach(proxy);
}

void PhysicsScene::removeCollider(Collider& collider) {
    ColliderProxy* proxy = collider.proxy_;
    if (!proxy) return;
    contacts_.forget(proxy->serial());
    // The proxy is freed below, so no list may keep its address.
    std::erase(freshColliders_, proxy);
    detach(*proxy);
    collider.proxy_ = nullptr;
    std::erase_if(colliders_, [proxy](const std::unique_ptr<ColliderProxy>& p) { return p.get() == proxy; });
}

void PhysicsScene::addBody(Rigidbody& body) {
    if (body.proxy_) return;
    bodies_.push_back(std::make_unique<BodyProxy>(body));
    BodyProxy& proxy = *bodies_.back();
    // Set before the loop below, since bodyFor sees only bodies with a proxy. reseat then moves
    // over colliders registered earlier and leaves those with a nearer body where they are.
    body.proxy_ = &proxy;
    freshBodies_.push_back(&proxy);
    proxy.watch(body.transform(), movedBodies_);
    proxy.applySettings(gravity_);
    addRigid(proxy);
    for (const auto& collider : colliders_) {
        if (collider->collider().transform().isChildOf(body.transform())) reseat(*collider);
    }
}

void PhysicsScene::removeBody(Rigidbody& body) {
    BodyProxy* proxy = body.proxy_;
    if (!proxy) return;
    // Constraints point at the rigid body, so they have to go before it does.
    joints_->dropBody(*proxy);
    // With this cleared, the attach calls at the end look past the body, and its former members
    // join one further up or stand alone.
    body.proxy_ = nullptr;
    std::erase(freshBodies_, proxy);
    removeRigid(*proxy);
    // A copy, since it is needed after the body and its own lists are gone.
    std::vector<ColliderProxy*> members = proxy->parts();
    members.insert(members.end(), proxy->riders().begin(), proxy->riders().end());
    for (ColliderProxy* member : members) {
        if (btCollisionObject* object = member->object()) removeObject(*object);
        member->dropObject();
        member->leaveBody();
    }
    std::erase_if(bodies_, [proxy](const std::unique_ptr<BodyProxy>& p) { return p.get() == proxy; });
    for (ColliderProxy* member : members) attach(*member);
}

void PhysicsScene::setGravity(Vec3 gravity) {
    gravity_ = gravity;
    world_->setGravity(phys::toBt(gravity));
    for (const auto& body : bodies_) {
        // Bullet sorts bodies into static and moving ones as they are added, so settings are
        // applied while the body is out.
        removeRigid(*body);
        body->applySettings(gravity_);
        addRigid(*body);
    }
}

void PhysicsScene::setLayersCollide(int a, int b, bool collide) {
    if (layers_.collide(a, b) == collide) return;
    layers_.set(a, b, collide);
    // Left for the next settings sync, so many calls in a row cost one pass over the world.
    refilter_ = true;
}

BodyProxy* PhysicsScene::bodyFor(const ColliderProxy& proxy) const {
    if (proxy.isController()) return nullptr;
    // Nearest first, from the collider's own object upward: a body on a child wins over one on its
    // parent. A Rigidbody without a proxy is passed over.
    for (const Transform* t = &proxy.collider().transform(); t; t = t->parent()) {
        for (const auto& component : t->object().components()) {
            const auto* body = dynamic_cast<const Rigidbody*>(component.get());
            if (body && body->proxy_) return body->proxy_;
        }
    }
    return nullptr;
}

// Expects a proxy with neither object nor body, as detach leaves it. Without a shape it stays out
// of the world.
void PhysicsScene::attach(ColliderProxy& proxy) {
    if (!proxy.shape()) return;
    BodyProxy* body = bodyFor(proxy);
    if (body && proxy.shape()->kind() == ShapeKind::Mesh) {
        log().warning(describe(proxy.collider()) + ": mesh colliders are static only; left out of the body on \"" +
                      body->body().object().name() + "\"");
        return;
    }
    // Bullet turns contact response off for a whole object, not for one child of a compound, so a
    // trigger rides along with an object of its own.
    if (body && !proxy.isTrigger()) {
        body->addPart(proxy);
        rebuildBody(*body);
        return;
    }
    proxy.makeObject(body);
    if (body) body->addRider(proxy);
    placeObject(proxy);
}

void PhysicsScene::detach(ColliderProxy& proxy) {
    if (btCollisionObject* object = proxy.object()) removeObject(*object);
    proxy.dropObject();
    // Both are read before leaveBody ends the link they describe. Only a part is in the compound,
    // so a rider leaves without a rebuild.
    BodyProxy* body = proxy.body();
    const bool wasPart = proxy.partIndex() >= 0;
    proxy.leaveBody();
    if (!body) return;
    body->removeCollider(proxy);
    if (wasPart) rebuildBody(*body);
}

void PhysicsScene::reseat(ColliderProxy& proxy) {
    const bool seated = proxy.object() || proxy.partIndex() >= 0;
    // A collider whose body is still the right one stays put, which spares a rebuild and keeps
    // Bullet's pairs.
    if (seated && bodyFor(proxy) == proxy.body()) return;
    detach(proxy);
    attach(proxy);
}

void PhysicsScene::rebuildBody(BodyProxy& body) {
    removeRigid(body);
    body.rebuildCompound();
    addRigid(body);
}

void PhysicsScene::placeObject(ColliderProxy& proxy) {
    btCollisionObject* object = proxy.object();
    if (!object) return;
    Vec3 position;
    Quat rotation;
    if (!proxy.frameFromTransform(position, rotation)) {
        // Logged once until a finite pose comes. Meanwhile the object keeps its last pose, or
        // stays out of the world if it never had one.
        if (!proxy.poseRefused()) log().error(describe(proxy.collider()) + ": non-finite pose refused");
        proxy.setPoseRefused(true);
        return;
    }
    proxy.setPoseRefused(false);
    // Bullet gives an object its broadphase handle when it is added and clears it on removal, so
    // the handle tells whether it is in the world.
    const bool inWorld = object->getBroadphaseHandle() != nullptr;
    if (inWorld && !proxy.frameDiffers(position, rotation)) return;
    const btTransform pose = phys::toBt(position, rotation);
    object->setWorldTransform(pose);
    object->setInterpolationWorldTransform(pose);
    proxy.noteFrame(position, rotation);
    if (inWorld) {
        world_->updateSingleAabb(object);
    } else {
        addObject(*object);
    }
}

void PhysicsScene::addObject(btCollisionObject& object) { world_->addCollisionObject(&object, kGroup, kMask); }

void PhysicsScene::removeObject(btCollisionObject& object) {
    if (object.getBroadphaseHandle()) world_->removeCollisionObject(&object);
}

void PhysicsScene::addRigid(BodyProxy& body) { world_->addRigidBody(&body.rigid(), kGroup, kMask); }

void PhysicsScene::removeRigid(BodyProxy& body) {
    if (body.rigid().getBroadphaseHandle()) world_->removeRigidBody(&body.rigid());
}

void PhysicsScene::refilterAll() {
    refilter_ = false;
    for (const auto& collider : colliders_) {
        btCollisionObject* object = collider->object();
        if (object && object->getBroadphaseHandle()) {
            removeObject(*object);
            addObject(*object);
        }
    }
    for (const auto& body : bodies_) {
        removeRigid(*body);
        addRigid(*body);
    }
}

void PhysicsScene::resettle(ColliderProxy& proxy, bool checkLayer) {
    if (!proxy.settingsChanged(checkLayer)) return;
    // Detached first, as the Bullet object or compound still uses the old shape.
    detach(proxy);
    proxy.rebuildShape();
    attach(proxy);
}

void PhysicsScene::syncSettings() {
    settingsFrame_ = time().frameCount();
    freshColliders_.clear();
    freshBodies_.clear();
    if (refilter_) refilterAll();
    for (const auto& body : bodies_) {
        if (!body->settingsChanged()) continue;
        removeRigid(*body);
        body->applySettings(gravity_);
        addRigid(*body);
    }
    // Colliders are looked at only after some collider setting or some object's layer was
    // written; scales are looked at as transforms move.
    const bool checkLayers = SceneObject::layerChanges() != seenLayerChanges_;
    const bool settingsWritten = colliderSettingWrites() != seenSettingWrites_;
    seenLayerChanges_ = SceneObject::layerChanges();
    seenSettingWrites_ = colliderSettingWrites();
    if (!checkLayers && !settingsWritten) return;
    for (size_t i = 0; i < colliders_.size(); ++i) resettle(*colliders_[i], checkLayers);
}

void PhysicsScene::syncFresh() {
    if (refilter_) refilterAll();
    // The list is not cleared here, so fields written later in the same frame still count at the
    // next query.
    for (BodyProxy* body : freshBodies_) {
        if (!body->settingsChanged()) continue;
        removeRigid(*body);
        body->applySettings(gravity_);
        addRigid(*body);
    }
    for (size_t i = 0; i < freshColliders_.size(); ++i) resettle(*freshColliders_[i], true);
}

// What moved since the last sync, bodies first: a dynamic body under a moved parent puts its
// transform back, which moves its colliders once more.
void PhysicsScene::syncPoses() {
    // addBody and addCollider enter each kind of watcher in its own list, which the casts rely on.
    movedBodies_.drain([this](PoseWatch& watch) { followBody(static_cast<BodyProxy&>(watch)); });
    movedColliders_.drain([this](PoseWatch& watch) { syncCollider(static_cast<ColliderProxy&>(watch)); });
}

void PhysicsScene::followBody(BodyProxy& body) {
    body.followTransform();
    if (body.rigid().getBroadphaseHandle()) world_->updateSingleAabb(&body.rigid());
}

// A new scale makes a new shape; a new parent chain may make it part of another body.
void PhysicsScene::syncCollider(ColliderProxy& proxy) {
    const bool reparented = proxy.chainChanged();
    if (proxy.scaleChanged()) {
        detach(proxy);
        proxy.rebuildShape();
        attach(proxy);
        // attach has looked the body up afresh, so a new parent is dealt with as well.
        return;
    }
    if (reparented) reseat(proxy);
    if (proxy.object()) {
        placeObject(proxy);
    } else if (proxy.partIndex() >= 0 && proxy.body()->refreshPart(proxy)) {
        world_->updateSingleAabb(&proxy.body()->rigid());
    }
}

void PhysicsScene::syncForQuery() {
    // A full pass made by a step in this frame counts too. After it, a setting written on an older
    // collider waits for the next step or the next frame's query.
    if (time().frameCount() != settingsFrame_) {
        syncSettings();
    } else {
        syncFresh();
    }
    syncPoses();
}

void PhysicsScene::writeBackBodies() {
    for (const auto& body : bodies_) body->writeBack();
}

void PhysicsScene::step(float seconds) {
    syncSettings();
    syncPoses();
    // After the syncs, because constraints take their frames from the bodies' current poses.
    joints_->update();
    for (const auto& body : bodies_) {
        body->applyPendingMove();
        // Kept for the contact callbacks, as the solver is about to change the velocities.
        body->keepVelocityBeforeStep();
    }
    // With 0 substeps Bullet advances by exactly the given time in one go, instead of cutting it
    // into fixed pieces and carrying the rest over.
    world_->stepSimulation(seconds, 0);
    writeBackBodies();
    // A body under a body that moved keeps its own pose; triggers and controllers go along.
    syncPoses();
}

// Reads the manifolds the last step left behind, so it belongs after step and before the next one.
void PhysicsScene::reportContacts() { contacts_.update(*dispatcher_); }

}  // namespace engine
