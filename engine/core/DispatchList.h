#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Guard.h"

namespace engine {

// Execution order: class priority, then creation order.
bool runsBefore(const Component& a, const Component& b);

// The components that get one per-frame callback, in execution order: class priority, then
// creation order. Only running components (started, enabled, object active) are listed.
class DispatchList {
public:
    enum Kind { Fixed = 0, Frame = 1, Late = 2 };

    explicit DispatchList(Kind kind) : kind_(kind) {}

    void add(Component& component);
    void remove(Component& component);
    bool contains(const Component& component) const { return component.dispatchSlots_[kind_] >= 0; }
    size_t size() const { return entries_.size(); }

    // Calls step(component) for each listed component. Components added during the pass wait
    // for the next one; components removed during it are skipped.
    template <typename Step>
    void dispatch(std::string_view callbackName, Step&& step) {
        prepare();
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            Component* component = entries_[i];
            if (component) guarded(component, callbackName, [&] { step(*component); });
        }
    }

    void clear();

private:
    void prepare();

    Kind kind_;
    std::vector<Component*> entries_;
    bool unsorted_ = false;
    bool holes_ = false;
};

}  // namespace engine
