/*
 * Copies an object tree in two passes. copyTree first creates every object and component and
 * records each original with its copy; remapReferences then runs over the copied components'
 * fields, using that record as its lookup. If either pass throws, the partial tree is discarded
 * and the exception goes on to the caller.
 */
#include "engine/core/ObjectCopy.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

// What was copied to what, so references inside the copy can point into the copy.
class CopyContext : public FieldContext {
public:
    void add(const Entity& original, Entity& copy) { copies_[original.serial()] = &copy; }
    // Components go in both containers: the map answers lookups by serial, the list drives the
    // remapping pass.
    void addComponents(const Component& original, Component& copy) {
        add(original, copy);
        components_.emplace_back(&original, &copy);
    }
    void remapReferences() const {
        for (const auto& [original, copy] : components_) {
            for (const Field& field : copy->classInfo().fields) field.remap(*copy, *this);
        }
    }

    // Remapping goes by counterpart, so this context has no file ids to offer.
    Entity* resolve(int64_t) const override { return nullptr; }
    int64_t idOf(EntityId) const override { return 0; }
    // Null means the entity lies outside the copied tree.
    Entity* counterpart(EntityId original) const override {
        const auto it = copies_.find(original.serial);
        return it == copies_.end() ? nullptr : it->second;
    }

    SceneObject* root = nullptr;

private:
    std::unordered_map<uint64_t, Entity*> copies_;
    std::vector<std::pair<const Component*, Component*>> components_;
};

// Copies one object and its subtree, inactive until the caller activates the copy's root.
SceneObject& copyTree(const SceneObject& original, Transform* parent, CopyContext& copies) {
    SceneObject& copy = runtime().scenes.createObject(original.name(), nullptr);
    // Recorded before anything else is copied, so a failure further down still finds the root to
    // discard.
    if (!parent) copies.root = &copy;
    copies.add(original, copy);
    copies.add(original.transform(), copy.transform());
    copy.setTag(original.tag());
    copy.setLayer(original.layer());
    const Transform& from = original.transform();
    Transform& to = copy.transform();
    to.copyLocalPose(from);
    if (parent) to.setParent(parent, false);
    if (!original.activeSelf()) copy.setActive(false);
    for (const auto& component : original.components()) copies.addComponents(*component, copy.addCopy(*component));
    for (const Transform* child : from.children()) copyTree(child->object(), &to, copies);
    return copy;
}

}  // namespace

SceneObject& copyObjectTree(const SceneObject& original) {
    CopyContext copies;
    try {
        copyTree(original, nullptr, copies);
        // Must wait for the whole tree: a field in the first child may refer to an object under
        // the last one.
        copies.remapReferences();
    } catch (...) {
        if (copies.root) discardDetached(*copies.root);
        throw;
    }
    return *copies.root;
}

// Destroying comes first; releaseDying then lets the scenes release what is dying.
void discardDetached(SceneObject& root) {
    runtime().lifecycle.destroyNow(root);
    runtime().scenes.releaseDying();
}

}  // namespace engine
