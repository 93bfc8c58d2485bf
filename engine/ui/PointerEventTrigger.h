#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerTriggerEntry.h"

namespace engine {

// Calls back on pointer events that reach its object: those on its own element, and those
// on elements below it that no closer trigger takes.
class PointerEventTrigger : public Component {
public:
    static constexpr const char* kClassName = "PointerEventTrigger";
    static void describe(ClassBuilder& b);

    using Callback = std::function<void(const PointerEventData&)>;

    // Always appends a new entry, even for a type that already has one; returns its index.
    size_t addEntry(PointerEventType type, Callback callback);
    // False (and a log line) when there is no entry at that index.
    bool removeEntry(size_t index);
    const std::vector<PointerTriggerEntry>& entries() const { return entries_; }

    bool handles(PointerEventType type) const;
    // Runs every entry of that type, in order.
    void invoke(PointerEventType type, const PointerEventData& data);

private:
    std::vector<PointerTriggerEntry> entries_;
};

}  // namespace engine
