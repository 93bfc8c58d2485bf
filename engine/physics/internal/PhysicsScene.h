#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/PoseChanges.h"
#include "engine/math/Vec3.h"
#include "engine/physics/internal/ContactTracker.h"
#include "engine/physics/internal/LayerMatrix.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionWorld;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btSequentialImpulseConstraintSolver;

namespace engine {

class BodyProxy;
class Collider;
class ColliderProxy;
class JointSet;
class Rigidbody;

// The Bullet world and everything registered in it. Keeps Bullet in step with the scene lazily:
// shapes and body settings once per step or frame, and the poses of what moved before each step
// and query.
class PhysicsScene {
public:
    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);

    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 gravity);
    const phys::LayerMatrix& layers() const { return layers_; }
    void setLayersCollide(int a, int b, bool collide);

    // One step of the simulation, then the poses written back.
    void step(float seconds);
    // The trigger and collision callbacks of the last step.
    void reportContacts();
    // Brings Bullet up to date before a query or a controller's move.
    void syncForQuery();
    // Moves a collider's own Bullet object to where its transform says, at once.
    void placeObject(ColliderProxy& proxy);

    btCollisionWorld& collisionWorld();
    JointSet& joints() { return *joints_; }
    const std::vector<std::unique_ptr<ColliderProxy>>& colliders() const { return colliders_; }

private:
    void syncSettings();
    // Settings of what was registered since the last full pass: fields set right after
    // addComponent count at the next query of the same frame.
    void syncFresh();
    void resettle(ColliderProxy& proxy, bool checkLayer);
    void syncPoses();
    void followBody(BodyProxy& body);
    void syncCollider(ColliderProxy& proxy);
    void attach(ColliderProxy& proxy);
    void detach(ColliderProxy& proxy);
    void reseat(ColliderProxy& proxy);
    BodyProxy* bodyFor(const ColliderProxy& proxy) const;
    void rebuildBody(BodyProxy& body);
    void addObject(btCollisionObject& object);
    void removeObject(btCollisionObject& object);
    void addRigid(BodyProxy& body);
    void removeRigid(BodyProxy& body);
    void refilterAll();
    void writeBackBodies();

    // In the order Bullet needs them made, so they go in the reverse.
    phys::LayerMatrix layers_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    // Before the proxies that watch through them.
    PoseChanges movedBodies_;
    PoseChanges movedColliders_;
    std::vector<std::unique_ptr<ColliderProxy>> colliders_;
    std::vector<std::unique_ptr<BodyProxy>> bodies_;
    std::vector<ColliderProxy*> freshColliders_;
    std::vector<BodyProxy*> freshBodies_;
    // After the bodies: its constraints leave the world while the bodies are still there.
    std::unique_ptr<JointSet> joints_;
    ContactTracker contacts_;
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    bool refilter_ = false;
    uint64_t seenLayerChanges_ = 0;
    uint64_t seenSettingWrites_ = 0;
    uint64_t settingsFrame_ = UINT64_MAX;
};

}  // namespace engine
