#include "engine/core/Transform.h"

#include <algorithm>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

Vec3 wrapped(Vec3 degrees) {
    return {mathf::wrapAngle360(degrees.x), mathf::wrapAngle360(degrees.y), mathf::wrapAngle360(degrees.z)};
}

float safeDivide(float value, float by) { return by == 0.0f ? 0.0f : value / by; }

Vec3 divided(Vec3 v, Vec3 by) { return {safeDivide(v.x, by.x), safeDivide(v.y, by.y), safeDivide(v.z, by.z)}; }

}  // namespace

void Transform::setLocalRotation(Quat rotation) {
    localRotation_ = rotation;
    ++changeCount_;
    hasKeptEuler_ = false;
}

Vec3 Transform::localEulerAngles() const { return hasKeptEuler_ ? keptEuler_ : localRotation_.toEuler(); }

void Transform::setLocalEulerAngles(Vec3 degrees) {
    localRotation_ = Quat::fromEuler(degrees);
    ++changeCount_;
    keptEuler_ = wrapped(degrees);
    hasKeptEuler_ = true;
}

void Transform::copyLocalPose(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    ++changeCount_;
    keptEuler_ = other.keptEuler_;
    hasKeptEuler_ = other.hasKeptEuler_;
}

Vec3 Transform::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

void Transform::setPosition(Vec3 position) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(position) : position);
}

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::setRotation(Quat rotation) {
    setLocalRotation(parent_ ? inverse(parent_->rotation()) * rotation : rotation);
}

Vec3 Transform::lossyScale() const { return parent_ ? scale(parent_->lossyScale(), localScale_) : localScale_; }

Vec3 Transform::transformPoint(Vec3 localPoint) const {
    const Vec3 inParent = localPosition_ + localRotation_ * scale(localScale_, localPoint);
    return parent_ ? parent_->transformPoint(inParent) : inParent;
}

Vec3 Transform::inverseTransformPoint(Vec3 worldPoint) const {
    const Vec3 inParent = parent_ ? parent_->inverseTransformPoint(worldPoint) : worldPoint;
    return divided(inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

void Transform::translate(Vec3 offset, Space space) {
    setPosition(position() + (space == Space::Self ? transformDirection(offset) : offset));
}

void Transform::rotate(Vec3 eulerDegrees, Space space) {
    const Quat turn = Quat::fromEuler(eulerDegrees);
    if (space == Space::Self) {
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
    if (lengthSquared(direction) == 0.0f) return;
    setRotation(Quat::facing(direction, worldUp));
}

void Transform::setParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    if (parent && parent->isChildOf(*this)) {
        runtime().log.error("\"" + object_.name() + "\" cannot be put under \"" + parent->object().name() +
                            "\": that would make a cycle");
        return;
    }
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 worldScale = lossyScale();
    detachFromParent();
    parent_ = parent;
    ++changeCount_;
    if (parent) {
        parent->children_.push_back(this);
        if (parent->object().scene() != object_.scene()) SceneManager::moveToScene(object_, parent->object().scene());
    }
    if (keepWorldPose) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        setLocalScale(parent ? divided(worldScale, parent->lossyScale()) : worldScale);
    }
    runtime().lifecycle.refreshActivity(object_);
}

void Transform::detachFromParent() {
    if (!parent_) return;
    std::erase(parent_->children_, this);
    parent_ = nullptr;
    ++changeCount_;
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
    std::erase(siblings, this);
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), this);
}

}  // namespace engine
