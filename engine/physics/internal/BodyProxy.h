#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/PoseWatch.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/ObjectOwner.h"

class btCompoundShape;
class btRigidBody;
class btTransform;

namespace engine {

class ColliderProxy;

// The physics world's side of one registered body: a Bullet rigid body whose compound shape holds
// its non-trigger colliders, the settings it was made with, and the poses last exchanged with its
// transform. It watches its transform, so only the bodies that moved follow it again.
class BodyProxy : public PoseWatch {
public:
    explicit BodyProxy(Rigidbody& body);
    ~BodyProxy();
    BodyProxy(const BodyProxy&) = delete;
    BodyProxy& operator=(const BodyProxy&) = delete;

    Rigidbody& body() const { return body_; }
    btRigidBody& rigid() const { return *rigid_; }
    const ObjectOwner& owner() const { return owner_; }
    bool kinematic() const { return kinematic_; }

    // Colliders that are children of the compound, in child order.
    const std::vector<ColliderProxy*>& parts() const { return parts_; }
    ColliderProxy* partAt(int index) const;
    // Colliders with objects of their own that move with it (triggers).
    const std::vector<ColliderProxy*>& riders() const { return riders_; }
    void addPart(ColliderProxy& part) { parts_.push_back(&part); }
    void addRider(ColliderProxy& rider) { riders_.push_back(&rider); }
    void removeCollider(const ColliderProxy& collider);
    // Remakes the compound from the parts at their poses relative to the body's transform and
    // resets the mass properties. The body must be out of the Bullet world meanwhile.
    void rebuildCompound();
    // The world transform of one child of the compound.
    btTransform partTransform(int index) const;
    // Moves a part's child to its current pose relative to the body; true if it moved.
    bool refreshPart(const ColliderProxy& part);

    // Whether the body's fields or layer differ from those it was set up with.
    bool settingsChanged() const;
    // The body must be out of the Bullet world meanwhile.
    void applySettings(Vec3 gravity);

    // Before a step: follows its transform (kinematic), or takes a teleport or keeps its world pose
    // under a moved parent (dynamic). True when it wrote to the transform.
    bool followTransform();
    void applyPendingMove();
    // After a step: the Bullet pose to the transform (dynamic), or the finished move (kinematic).
    void writeBack();
    void keepVelocityBeforeStep();
    Vec3 velocityBeforeStep() const { return velocityBeforeStep_; }

    void setPendingMove(std::optional<Vec3> position, std::optional<Quat> rotation);

    // A force on the dynamic body, now.
    void push(Vec3 force, ForceMode mode);
    // A force kept for the settings that make the body dynamic; dropped if they keep it kinematic.
    void pushOnceDynamic(Vec3 force, ForceMode mode) { pendingPushes_.push_back({force, mode}); }

private:
    bool transformPose(Vec3& position, Quat& rotation) const;
    void placeAt(Vec3 position, Quat rotation);
    void writeToTransform(Vec3 position, Quat rotation);
    void notePose();

    Rigidbody& body_;
    ObjectOwner owner_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> rigid_;
    std::vector<ColliderProxy*> parts_;
    std::vector<ColliderProxy*> riders_;

    // Settings as applied.
    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    Vec3 gravity_;

    // Poses as last exchanged with the transform.
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 worldPosition_;
    Quat worldRotation_;

    struct Push {
        Vec3 force;
        ForceMode mode;
    };
    std::vector<Push> pendingPushes_;
    std::optional<Vec3> movePosition_;
    std::optional<Quat> moveRotation_;
    Vec3 velocityBeforeStep_;
};

}  // namespace engine
