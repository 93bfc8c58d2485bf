#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A thing in a scene: a name, a tag, a layer, an active flag, a transform and components.
// Made with createObject or instantiate; owned by the world; removed by destroy.
class SceneObject : public Entity {
public:
    SceneObject(std::string name, Scene* scene);
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool hasTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);
    // Grows with every change of any object's layer, so what mirrors layers can tell when none changed.
    static uint64_t layerChanges() { return layerChanges_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    bool destroyPending() const { return destroyPending_; }
    // This object or one of its parents is to be destroyed at the end of the frame.
    bool destroyPendingInHierarchy() const;

    template <typename T, typename... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        attach(std::move(component), classOf<T>());
        return result;
    }
    // Adds a component of a registered class; a Failure when the class cannot be made.
    Component& addComponent(const ClassInfo& info);
    // Adds a copy of another object's component: same class, same enabled flag, same fields.
    Component& addCopy(const Component& original);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <typename T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (auto* match = dynamic_cast<T*>(c.get())) return match;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> getComponents() const {
        std::vector<T*> result;
        for (const auto& c : components_) {
            if (auto* match = dynamic_cast<T*>(c.get())) result.push_back(match);
        }
        return result;
    }
    // Itself first, then its children depth-first in child order. Inactive objects are
    // skipped unless asked for.
    template <typename T>
    T* getComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        visitSubtree(includeInactive, [&found](const SceneObject& o) {
            found = o.getComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> result;
        visitSubtree(includeInactive, [&result](const SceneObject& o) {
            for (T* c : o.getComponents<T>()) result.push_back(c);
            return true;
        });
        return result;
    }
    // The same into a list kept by the caller, so that a steady caller makes no new one.
    template <typename T>
    void getComponentsInChildren(std::vector<T*>& into, bool includeInactive = false) const {
        into.clear();
        visitSubtree(includeInactive, [&into](const SceneObject& o) {
            for (const auto& c : o.components_) {
                if (auto* match = dynamic_cast<T*>(c.get())) into.push_back(match);
            }
            return true;
        });
    }
    // Itself first, then up through its parents.
    template <typename T>
    T* getComponentInParents(bool includeInactive = false) const {
        for (const Transform* t = &transform_; t; t = t->parent()) {
            const SceneObject& o = t->object();
            if (!includeInactive && !o.activeInHierarchy()) continue;
            if (T* found = o.getComponent<T>()) return found;
        }
        return nullptr;
    }

private:
    friend class Lifecycle;
    friend class SceneManager;
    friend class Transform;

    void attach(std::unique_ptr<Component> component, const ClassInfo& info);
    // Calls visit(object) for itself and its subtree until it returns false.
    template <typename Visit>
    bool visitSubtree(bool includeInactive, Visit&& visit) const {
        if (!includeInactive && !activeInHierarchy_) return true;
        if (!visit(*this)) return false;
        for (const Transform* child : transform_.children()) {
            if (!child->object().visitSubtree(includeInactive, visit)) return false;
        }
        return true;
    }

    static inline uint64_t layerChanges_ = 0;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool dying_ = false;
    Scene* scene_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <typename T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}

}  // namespace engine
