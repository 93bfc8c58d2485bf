/*
 * Keeps the components that get one per-frame callback, with each one's index stored in its
 * dispatchSlots_, so that finding an entry takes no search. Adding and removing only append an
 * entry or flip its listed flag. prepare(), run as a dispatch begins, does the erasing, sorting
 * and renumbering that holes_ and unsorted_ call for.
 */
#include "engine/core/DispatchList.h"

#include <algorithm>

namespace engine {

bool runsBefore(const Component& a, const Component& b) {
    const int pa = a.classInfo().priority;
    const int pb = b.classInfo().priority;
    // Serials are unique, so no two components tie and std::sort, which isn't stable, still gives
    // one fixed order.
    return pa != pb ? pa < pb : a.serial() < b.serial();
}

// The entry the component's slot points at, when it is that component's own. A slot left over
// from before the list was compacted points at another component's entry, or past the end.
int32_t DispatchList::slotOf(const Component& component) const {
    const int32_t slot = component.dispatchSlots_[kind_];
    if (slot < 0 || static_cast<size_t>(slot) >= entries_.size()) return -1;
    // Compares addresses only; the entry's component isn't dereferenced, as it may be gone.
    return entries_[static_cast<size_t>(slot)].component == &component ? slot : -1;
}

bool DispatchList::contains(const Component& component) const {
    const int32_t slot = slotOf(component);
    return slot >= 0 && entries_[static_cast<size_t>(slot)].listed;
}

size_t DispatchList::size() const {
    const auto listed = [](const Entry& e) { return e.listed; };
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), listed));
}

void DispatchList::add(Component& component) {
    if (const int32_t kept = slotOf(component); kept >= 0) {
        entries_[static_cast<size_t>(kept)].listed = true;  // back in its own place
        return;
    }
    component.dispatchSlots_[kind_] = static_cast<int32_t>(entries_.size());
    if (!entries_.empty()) {
        const Entry& last = entries_.back();
        // An unlisted last entry can't be compared, because its component may be gone, so the list
        // is marked for sorting without a look.
        if (!last.listed || !runsBefore(*last.component, component)) unsorted_ = true;
    }
    entries_.push_back({&component, true});
}

void DispatchList::remove(Component& component) {
    const int32_t slot = slotOf(component);
    if (slot < 0) return;
    // Erasing here would shift the entries under a running dispatch and put other components'
    // slots out of step.
    entries_[static_cast<size_t>(slot)].listed = false;
    holes_ = true;
}

void DispatchList::prepare() {
    if (!holes_ && !unsorted_) return;
    // Must come before the sort, which reads the components of all the entries left.
    if (holes_) std::erase_if(entries_, [](const Entry& e) { return !e.listed; });
    if (unsorted_) {
        std::sort(entries_.begin(), entries_.end(),
                  [](const Entry& a, const Entry& b) { return runsBefore(*a.component, *b.component); });
    }
    holes_ = unsorted_ = false;
    // Entries have moved, so each slot is written anew. With A, B, C and B erased, C goes from 2
    // to 1, and its old slot 2 would lie past the end.
    for (size_t i = 0; i < entries_.size(); ++i) entries_[i].component->dispatchSlots_[kind_] = static_cast<int32_t>(i);
}

void DispatchList::clear() {
    for (const Entry& e : entries_) {
        // An unlisted component may be gone and is left alone; if it still exists, slotOf()
        // rejects its old slot.
        if (e.listed) e.component->dispatchSlots_[kind_] = -1;
    }
    entries_.clear();
    holes_ = unsorted_ = false;
}

}  // namespace engine
