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
// A component taken off keeps its place until the next pass begins, so one switched off and on
// again within a pass (by an earlier component) still gets its step in that pass.
class DispatchList {
public:
    enum Kind { Fixed = 0, Frame = 1, Late = 2 };

    explicit DispatchList(Kind kind) : kind_(kind) {}

    void add(Component& component);
    void remove(Component& component);
    bool contains(const Component& component) const;
    size_t size() const;

    // Calls step(component) for each listed component. Components added during the pass wait
    // for the next one; components removed during it are skipped.
    template <typename Step>
    void dispatch(std::string_view callbackName, Step&& step) {
        prepare();
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            if (!entries_[i].listed) continue;
            Component* component = entries_[i].component;
            guarded(component, callbackName, [&] { step(*component); });
        }
    }

    void clear();

private:
    // An entry taken off is kept, unlisted, until the next pass: its component may be gone by
    // then, so only listed entries are ever dereferenced.
    struct Entry {
        Component* component;
        bool listed;
    };

    // The index of the component's own entry, or -1.
    int32_t slotOf(const Component& component) const;
    void prepare();

    Kind kind_;
    std::vector<Entry> entries_;
    bool unsorted_ = false;
    bool holes_ = false;
};

}  // namespace engine
