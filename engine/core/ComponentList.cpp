/*
 * Keeps the components of one kind sorted by object serial, then by their own serial. takes()
 * decides membership, and add() inserts a component or, during a walk, parks it in waiting_ until
 * settle() merges it. Entries of freed components stay until dropFreed(), and walks skip them.
 */
#include "engine/core/ComponentList.h"

#include <algorithm>

namespace engine {

namespace {

bool before(uint64_t objectA, uint64_t serialA, uint64_t objectB, uint64_t serialB) {
    return objectA != objectB ? objectA < objectB : serialA < serialB;
}

}  // namespace

bool ComponentList::takes(const Component& component) {
    const size_t id = component.classInfo().id;
    if (id >= takesClass_.size()) takesClass_.resize(id + 1, -1);
    // The first component of a class answers for its whole class, so the test must depend on
    // nothing but the class.
    if (takesClass_[id] < 0) takesClass_[id] = test_(component) ? 1 : 0;
    return takesClass_[id] == 1;
}

void ComponentList::add(Component& component) {
    const Entry entry{component.object().serial(), component.serial(), &component, component.entityId()};
    // Inserting now would shift the entries that a walk is reading by index.
    if (walks_ > 0) {
        waiting_.push_back(entry);
        return;
    }
    settle();
    insert(entry);
}

void ComponentList::settle() {
    for (const Entry& entry : waiting_) insert(entry);
    waiting_.clear();
}

// Mostly at the end: objects are made in order and their components added in order. A component
// added later to an older object goes in its place.
void ComponentList::insert(const Entry& entry) {
    if (entries_.size() >= dropAt_) dropFreed();
    // Compares the serials stored in the entries, since the last entry's component may already be
    // freed.
    if (entries_.empty() || before(entries_.back().objectSerial, entries_.back().serial, entry.objectSerial, entry.serial)) {
        entries_.push_back(entry);
        return;
    }
    const auto at = std::upper_bound(entries_.begin(), entries_.end(), entry, [](const Entry& a, const Entry& b) {
        return before(a.objectSerial, a.serial, b.objectSerial, b.serial);
    });
    entries_.insert(at, entry);
}

void ComponentList::dropFreed() {
    std::erase_if(entries_, [](const Entry& e) { return !entityTable().alive(e.id); });
    // Doubling spreads the cost of the sweep over many inserts: 100 entries left put the next one
    // at 200, 20 left at 64.
    dropAt_ = std::max<size_t>(64, entries_.size() * 2);
}

}  // namespace engine
