#include "engine/core/DispatchList.h"

#include <algorithm>

namespace engine {

bool runsBefore(const Component& a, const Component& b) {
    const int pa = a.classInfo().priority;
    const int pb = b.classInfo().priority;
    return pa != pb ? pa < pb : a.serial() < b.serial();
}

void DispatchList::add(Component& component) {
    if (contains(component)) return;
    component.dispatchSlots_[kind_] = static_cast<int32_t>(entries_.size());
    if (!entries_.empty()) {
        const Component* last = entries_.back();
        if (!last || !runsBefore(*last, component)) unsorted_ = true;
    }
    entries_.push_back(&component);
}

void DispatchList::remove(Component& component) {
    const int32_t slot = component.dispatchSlots_[kind_];
    if (slot < 0) return;
    entries_[static_cast<size_t>(slot)] = nullptr;
    component.dispatchSlots_[kind_] = -1;
    holes_ = true;
}

void DispatchList::prepare() {
    if (!holes_ && !unsorted_) return;
    if (holes_) std::erase(entries_, nullptr);
    if (unsorted_) {
        std::sort(entries_.begin(), entries_.end(),
                  [](const Component* a, const Component* b) { return runsBefore(*a, *b); });
    }
    holes_ = unsorted_ = false;
    for (size_t i = 0; i < entries_.size(); ++i) entries_[i]->dispatchSlots_[kind_] = static_cast<int32_t>(i);
}

void DispatchList::clear() {
    for (Component* c : entries_) {
        if (c) c->dispatchSlots_[kind_] = -1;
    }
    entries_.clear();
    holes_ = unsorted_ = false;
}

}  // namespace engine
