#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/PoseWatch.h"
#include "engine/core/Ref.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/BulletShape.h"
#include "engine/physics/internal/ObjectOwner.h"

class btCollisionObject;
class btTransform;

namespace engine {

class BodyProxy;

// The physics world's side of one registered collider: the settings its shape was built from, the
// shape, and either an object of its own in the Bullet world or a place in its body's compound.
// It watches its transform, so only the colliders that moved are placed again.
class ColliderProxy : public PoseWatch {
public:
    explicit ColliderProxy(Collider& collider);
    ~ColliderProxy();
    ColliderProxy(const ColliderProxy&) = delete;
    ColliderProxy& operator=(const ColliderProxy&) = delete;

    Collider& collider() const { return collider_; }
    uint64_t serial() const { return serial_; }
    bool isController() const { return controller_; }
    bool isTrigger() const { return trigger_; }
    int layer() const { return layer_; }
    Vec3 center() const { return center_; }  // as built
    // Whether a non-finite pose was reported already, so it is reported once.
    bool poseRefused() const { return poseRefused_; }
    void setPoseRefused(bool refused) { poseRefused_ = refused; }
    // Null when the collider's settings were refused.
    const phys::BulletShape* shape() const { return shape_.get(); }

    // Whether the collider's fields (and, when asked, its layer) differ from those its shape was built from.
    bool settingsChanged(bool checkLayer) const;
    // Whether its transform's scale differs from the one its shape was built with.
    bool scaleChanged() const;
    // Takes the collider's current settings and remakes the shape (logging a refusal).
    void rebuildShape();

    // The collider's frame in the world from its transform: position plus the scaled, rotated
    // centre; an upright collider keeps the world axes. False (nothing written) when non-finite.
    bool frameFromTransform(Vec3& position, Quat& rotation) const;
    // Where Bullet holds it now.
    btTransform bulletTransform() const;
    phys::WorldShape worldShape() const;

    BodyProxy* body() const { return owner_.body; }
    int partIndex() const { return partIndex_; }
    btCollisionObject* object() const { return object_.get(); }
    const ObjectOwner& owner() const { return owner_; }

    // Gives it a Bullet object of its own (not yet in the world), for a static collider, a trigger
    // or a controller; body is the one it moves with, if any.
    btCollisionObject& makeObject(BodyProxy* body);
    void dropObject();
    void becomePart(BodyProxy& body, int index);
    void leaveBody();

    // The parent chain as last seen, so a change of parents can be told apart from a move.
    bool chainChanged();
    // The frame last written to Bullet, to skip writes that change nothing.
    bool frameDiffers(Vec3 position, Quat rotation) const;
    void noteFrame(Vec3 position, Quat rotation);
    void forgetFrame() { hasFrame_ = false; }

private:
    uint64_t chainSignature() const;

    Collider& collider_;
    uint64_t serial_ = 0;
    bool controller_ = false;
    // Settings the shape was built from.
    ColliderShape builtShape_;
    std::vector<Vec3> meshVertices_;
    std::vector<int> meshTriangles_;
    bool trigger_ = false;
    Vec3 center_;
    int layer_ = 0;
    Vec3 scale_;
    std::unique_ptr<phys::BulletShape> shape_;

    ObjectOwner owner_;
    std::unique_ptr<btCollisionObject> object_;
    int partIndex_ = -1;
    uint64_t chain_ = 0;
    Vec3 framePosition_;
    Quat frameRotation_;
    bool hasFrame_ = false;
    bool poseRefused_ = false;
};

}  // namespace engine
