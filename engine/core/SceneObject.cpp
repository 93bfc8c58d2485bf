/*
 * Adds components to a scene object and guards changes to its layer and active flag. Every way of
 * adding one, here or in the header's template, ends in attach, which takes ownership, ties the
 * component to its object and class, and then announces it to the runtime. Activation is worked
 * out by the life cycle, since it also depends on the parents.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Runtime.h"

namespace engine {

SceneObject::SceneObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene), transform_(*this) {}

SceneObject::~SceneObject() = default;

bool SceneObject::destroyPendingInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (t->object().destroyPending_) return true;
    }
    return false;
}

void SceneObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) throw Failure("layer out of range: " + std::to_string(layer));
    // Counts real changes only: setting layer 5 on an object already on 5 leaves the counter
    // alone.
    if (layer != layer_) ++layerChanges_;
    layer_ = layer;
}

void SceneObject::setActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    runtime().lifecycle.refreshActivity(*this);
}

Component& SceneObject::addComponent(const ClassInfo& info) {
    if (!info.create) throw Failure("component class " + info.name + " cannot be made by name");
    std::unique_ptr<Component> component = info.create();
    Component& result = *component;
    attach(std::move(component), info);
    return result;
}

// A copy takes the original's enabled flag and fields, never its place in the life cycle.
Component& SceneObject::addCopy(const Component& original) {
    const ClassInfo& info = original.classInfo();
    if (!info.create) throw Failure("component class " + info.name + " cannot be copied");
    std::unique_ptr<Component> component = info.create();
    component->enabled_ = original.enabled_;
    for (const Field& field : info.fields) field.copy(*component, original);
    Component& result = *component;
    attach(std::move(component), info);
    return result;
}

void SceneObject::attach(std::unique_ptr<Component> component, const ClassInfo& info) {
    // Object and class are set before anything is announced, as Component::getComponent reads
    // object_. The reference taken below stays good after the move, because only the pointer
    // changes hands.
    component->object_ = this;
    component->class_ = &info;
    Component& added = *component;
    components_.push_back(std::move(component));
    runtime().components.attached(added);
    runtime().lifecycle.componentAttached(added);
}

}  // namespace engine
