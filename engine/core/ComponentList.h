#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

// The components of one kind (a class with its subclasses, or the classes that define some
// callback) as the world keeps them: every attached component not yet freed, ordered by the
// creation of its object, then by its place on the object.
class ComponentList {
public:
    using Test = bool (*)(const Component&);

    explicit ComponentList(Test test) : test_(test) {}

    // Whether components of this one's class belong here: asked once per class.
    bool takes(const Component& component);
    void add(Component& component);

    // Calls visit(component) for the components of active objects in find order (the active
    // scene's, then those kept across loads) until it returns false. Components added meanwhile
    // wait for the next call.
    template <typename Visit>
    void visitActive(Visit&& visit) {
        const Pass pass(*this);
        bool anyKept = false;
        for (size_t i = 0; i < pass.count; ++i) {
            Component* c = activeAt(i);
            if (!c) continue;
            if (c->object().scene()->holdsKeptObjects()) {
                anyKept = true;
            } else if (!visit(*c)) {
                return;
            }
        }
        for (size_t i = 0; anyKept && i < pass.count; ++i) {
            Component* c = activeAt(i);
            if (c && c->object().scene()->holdsKeptObjects() && !visit(*c)) return;
        }
    }

    // Every listed component, on an active object or not, in list order.
    template <typename Visit>
    void visitAll(Visit&& visit) {
        const Pass pass(*this);
        for (size_t i = 0; i < pass.count; ++i) {
            if (Component* c = liveAt(i)) visit(*c);
        }
    }

private:
    struct Entry {
        uint64_t objectSerial;
        uint64_t serial;
        Component* component;
        EntityId id;
    };
    // A walk over the entries there were when it began; adds wait until no walk is on.
    struct Pass {
        explicit Pass(ComponentList& walked) : list(walked) {
            if (list.walks_ == 0) list.settle();
            ++list.walks_;
            count = list.entries_.size();
        }
        ~Pass() { --list.walks_; }
        ComponentList& list;
        size_t count = 0;
    };

    Component* liveAt(size_t i) const {
        const Entry& e = entries_[i];
        return entityTable().alive(e.id) ? e.component : nullptr;
    }
    // Live, on an object active in a scene.
    Component* activeAt(size_t i) const {
        Component* c = liveAt(i);
        return c && c->object().activeInHierarchy() && c->object().scene() ? c : nullptr;
    }
    void settle();
    void insert(const Entry& entry);
    void dropFreed();

    Test test_;
    std::vector<int8_t> takesClass_;  // by class id: -1 not known yet, 0 no, 1 yes
    std::vector<Entry> entries_;
    std::vector<Entry> waiting_;  // added during a walk
    size_t dropAt_ = 64;          // size at which freed entries are next dropped
    int walks_ = 0;
};

}  // namespace engine
