/*
 * Keeps each transform's local pose as the source of truth and derives the world pose from it when
 * asked. A local change marks the transform and its subtree stale and queues their watches; the
 * next read refreshes from the topmost stale parent down. World setters convert into the parent's
 * space and go through the local setters, so there is one path for marking. Changes of parent also
 * touch the object's scene and its activity.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <string>

#include "engine/core/PoseWatch.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

Vec3 wrapped(Vec3 degrees) {
    return {mathf::wrapAngle360(degrees.x), mathf::wrapAngle360(degrees.y), mathf::wrapAngle360(degrees.z)};
}

// A parent scale of zero cannot be undone, so the result is 0 instead of infinity or NaN.
float safeDivide(float value, float by) { return by == 0.0f ? 0.0f : value / by; }

Vec3 divided(Vec3 v, Vec3 by) { return {safeDivide(v.x, by.x), safeDivide(v.y, by.y), safeDivide(v.z, by.z)}; }

}  // namespace

// Watches can outlive the transform, so each has its pointer to it cleared.
Transform::~Transform() {
    for (PoseWatch* watch = watches_; watch; watch = watch->next_) watch->transform_ = nullptr;
}

void Transform::poseChanged() {
    // Stopping here is sound because a stale transform has only stale descendants: refresh always
    // brings the parent up to date before the child. It also means a watch is queued when a fresh
    // pose turns stale, not at each of several changes in a row.
    if (stale_) return;
    stale_ = true;
    for (PoseWatch* watch = watches_; watch; watch = watch->next_) watch->queue();
    for (Transform* child : children_) child->poseChanged();
}

void Transform::refresh() const {
    if (!stale_) return;
    const Affine local = Affine::fromPose(localPosition_, localRotation_, localScale_);
    if (parent_) {
        parent_->refresh();
        world_ = parent_->world_ * local;
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldScale_ = scale(parent_->worldScale_, localScale_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    stale_ = false;
    // The inverse is left for worldToLocal to work out, so reading only world poses does not pay
    // for it.
    inverseStale_ = true;
}

const Affine& Transform::worldToLocal() const {
    refresh();
    if (inverseStale_) {
        const Affine local = Affine::inverseOfPose(localPosition_, localRotation_, localScale_);
        // The inverse of parent * local is inverse(local) * inverse(parent), hence the local part
        // on the left.
        inverse_ = parent_ ? local * parent_->worldToLocal() : local;
        inverseStale_ = false;
    }
    return inverse_;
}

void Transform::setLocalRotation(Quat rotation) {
    localRotation_ = rotation;
    hasKeptEuler_ = false;
    poseChanged();
}

Vec3 Transform::localEulerAngles() const { return hasKeptEuler_ ? keptEuler_ : localRotation_.toEuler(); }

void Transform::setLocalEulerAngles(Vec3 degrees) {
    localRotation_ = Quat::fromEuler(degrees);
    // One rotation can be written as several sets of angles. Keeping those given, wrapped, lets
    // them read back as they were set; setLocalRotation drops them, and so do the world setters
    // that use it.
    keptEuler_ = wrapped(degrees);
    hasKeptEuler_ = true;
    poseChanged();
}

void Transform::copyLocalPose(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    keptEuler_ = other.keptEuler_;
    hasKeptEuler_ = other.hasKeptEuler_;
    poseChanged();
}

void Transform::setPosition(Vec3 position) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(position) : position);
}

void Transform::setRotation(Quat rotation) {
    // refresh computes world = parent * local, so local = inverse(parent) * world.
    setLocalRotation(parent_ ? inverse(parent_->rotation()) * rotation : rotation);
}

void Transform::translate(Vec3 offset, Space space) {
    setPosition(position() + (space == Space::Self ? transformDirection(offset) : offset));
}

void Transform::rotate(Vec3 eulerDegrees, Space space) {
    const Quat turn = Quat::fromEuler(eulerDegrees);
    if (space == Space::Self) {
        // A turn multiplied on the right acts about the object's own axes, one on the left about
        // the world's.
        setLocalRotation(localRotation_ * turn);
    } else {
        setRotation(turn * rotation());
    }
}

void Transform::rotateAround(Vec3 axis, float degrees, Space space) {
    const Vec3 worldAxis = space == Space::Self ? transformDirection(axis) : axis;
    setRotation(Quat::fromAxisAngle(worldAxis, degrees) * rotation());
}

void Transform::lookAt(Vec3 worldTarget, Vec3 worldUp) {
    const Vec3 direction = worldTarget - position();
    // The target is at this very position, so there is no direction to face and the rotation
    // stays.
    if (lengthSquared(direction) == 0.0f) return;
    setRotation(Quat::facing(direction, worldUp));
}

void Transform::setParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    // isChildOf counts the transform itself, so this also refuses making it its own parent. With a
    // cycle, root and isChildOf could walk up forever.
    if (parent && parent->isChildOf(*this)) {
        runtime().log.error("\"" + object_.name() + "\" cannot be put under \"" + parent->object().name() +
                            "\": that would make a cycle");
        return;
    }
    // Read before detaching, while the old parent still counts in the world pose.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 worldScale = lossyScale();
    detachFromParent();
    parent_ = parent;
    // Needed for a former root: detachFromParent returns early for it and marks nothing.
    poseChanged();
    if (parent) {
        parent->children_.push_back(this);
        // The whole subtree follows the new parent's scene. With no new parent, the object stays
        // in the scene it is in.
        if (parent->object().scene() != object_.scene()) SceneManager::moveToScene(object_, parent->object().scene());
    }
    if (keepWorldPose) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        // World scale is the product of scales axis by axis, so dividing undoes it: world scale 2
        // under a parent of scale 4 gives a local 0.5.
        setLocalScale(parent ? divided(worldScale, parent->lossyScale()) : worldScale);
    }
    runtime().lifecycle.refreshActivity(object_);
}

void Transform::detachFromParent() {
    if (!parent_) return;
    std::erase(parent_->children_, this);
    parent_ = nullptr;
    poseChanged();
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

Transform& Transform::child(size_t index) const {
    if (index >= children_.size()) {
        throw Failure("\"" + object_.name() + "\" has no child " + std::to_string(index));
    }
    return *children_[index];
}

Transform* Transform::findChild(std::string_view name) const {
    for (Transform* c : children_) {
        if (c->object().name() == name) return c;
    }
    return nullptr;
}

size_t Transform::siblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::setSiblingIndex(size_t index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // The index counts places after the removal: in A, B, C, moving A to 1 gives B, A, C. An index
    // past the end puts it last.
    std::erase(siblings, this);
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), this);
    runtime().lifecycle.noteShapeChange();
}

}  // namespace engine
