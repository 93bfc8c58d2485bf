#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/math/Affine.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

class PoseWatch;
class SceneObject;

enum class Space { Self, World };

// Pose and place in the hierarchy of one scene object. Local Euler angles that were written
// are read back exactly as written (wrapped into [0, 360)) until the rotation is changed by
// other means.
//
// The world pose is kept, worked out on the first read after a change: a change marks the
// transform and everything below it, and reads of an unchanged pose cost nothing more. Systems
// that mirror world poses learn of changes through a PoseWatch.
class Transform : public Entity {
public:
    explicit Transform(SceneObject& owner) : object_(owner) {}
    ~Transform() override;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return object_; }

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 position) {
        localPosition_ = position;
        poseChanged();
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat rotation);
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(Vec3 degrees);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 scale) {
        localScale_ = scale;
        poseChanged();
    }
    // Local position, rotation (with its kept Euler angles) and scale.
    void copyLocalPose(const Transform& other);

    Vec3 position() const { return localToWorld().origin; }
    void setPosition(Vec3 position);
    Quat rotation() const {
        refresh();
        return worldRotation_;
    }
    void setRotation(Quat rotation);
    Vec3 eulerAngles() const { return rotation().toEuler(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::fromEuler(degrees)); }
    // Product of the scales up the hierarchy (rotation and skew ignored).
    Vec3 lossyScale() const {
        refresh();
        return worldScale_;
    }
    // Local space to world space, skew from nested non-uniform scales included.
    const Affine& localToWorld() const {
        refresh();
        return world_;
    }
    // World space to local space; an axis scaled by zero comes back as zero.
    const Affine& worldToLocal() const;

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    Vec3 right() const { return rotation() * Vec3::right(); }

    Vec3 transformPoint(Vec3 localPoint) const { return localToWorld().point(localPoint); }
    Vec3 inverseTransformPoint(Vec3 worldPoint) const { return worldToLocal().point(worldPoint); }
    Vec3 transformDirection(Vec3 localDirection) const { return rotation() * localDirection; }
    Vec3 inverseTransformDirection(Vec3 worldDirection) const { return inverse(rotation()) * worldDirection; }

    void translate(Vec3 offset, Space space = Space::Self);
    void rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void rotateAround(Vec3 axis, float degrees, Space space = Space::Self);
    void lookAt(Vec3 worldTarget, Vec3 worldUp = Vec3::up());

    Transform* parent() const { return parent_; }
    // Refuses (and logs) a parent that would make a cycle. With keepWorldPose the world
    // position and rotation stay; otherwise the local values stay.
    void setParent(Transform* parent, bool keepWorldPose = true);
    Transform& root();
    bool isChildOf(const Transform& ancestor) const;  // true for itself too

    size_t childCount() const { return children_.size(); }
    Transform& child(size_t index) const;  // a Failure when out of range
    const std::vector<Transform*>& children() const { return children_; }
    // Direct children only.
    Transform* findChild(std::string_view name) const;
    size_t siblingIndex() const;
    void setSiblingIndex(size_t index);

private:
    friend class SceneObject;
    friend class Lifecycle;
    friend class PoseWatch;
    friend class PoseChanges;

    void detachFromParent();
    // Marks the world pose of this transform and of everything below it as out of date, and
    // queues their watches. A transform already marked has its whole subtree marked and queued.
    void poseChanged();
    void refresh() const;

    SceneObject& object_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::one();
    Vec3 keptEuler_;
    bool hasKeptEuler_ = true;  // identity was "written" as (0, 0, 0)

    PoseWatch* watches_ = nullptr;
    // The world pose as last worked out.
    mutable Affine world_;
    mutable Affine inverse_;
    mutable Quat worldRotation_;
    mutable Vec3 worldScale_ = Vec3::one();
    mutable bool stale_ = false;
    mutable bool inverseStale_ = false;
};

}  // namespace engine
