/*
 * Keeps a list of entries, each tied to one event type, and runs the matching ones when an event
 * is handed in. Entries come from addEntry in code or from the "entries" field, and invoke serves
 * both kinds: first the callbacks added in code, then the listeners set in files.
 */
#include "engine/ui/PointerEventTrigger.h"

#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/World.h"

namespace engine {

void PointerEventTrigger::describe(ClassBuilder& b) { b.field("entries", &PointerEventTrigger::entries_); }

size_t PointerEventTrigger::addEntry(PointerEventType type, Callback callback) {
    PointerTriggerEntry entry;
    entry.type = type;
    entry.callbacks.add(std::move(callback));
    entries_.push_back(std::move(entry));
    return entries_.size() - 1;
}

bool PointerEventTrigger::removeEntry(size_t index) {
    if (index >= entries_.size()) {
        log().warning("pointer event trigger on \"" + object().name() + "\" has no entry " + std::to_string(index));
        return false;
    }
    // Later entries move down by one, so indexes addEntry gave for them go stale: after removing
    // 0, the entry at 2 is at 1.
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

bool PointerEventTrigger::handles(PointerEventType type) const {
    for (const PointerTriggerEntry& entry : entries_) {
        if (entry.type == type) return true;
    }
    return false;
}

void PointerEventTrigger::invoke(PointerEventType type, const PointerEventData& data) {
    // A callback may add or remove entries: walk by index, over the entries there were at the start.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        if (entries_[i].type != type) continue;
        // Copied before the callbacks run, since one of them may remove this entry.
        const std::vector<MethodListener> fromFile = entries_[i].listeners;
        entries_[i].callbacks.invoke(this, "pointer event callback", data);
        for (const MethodListener& listener : fromFile) listener.invoke();
    }
}

}  // namespace engine
