#pragma once

#include <nlohmann/json_fwd.hpp>

#include <vector>

#include "engine/ui/ListenerList.h"
#include "engine/ui/MethodListener.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// One entry of a pointer event trigger: the callbacks of one event type.
// In a file: {"type": 4, "listeners": [{"target": {"ref": 7}, "method": "Open"}]}, the type by
// its number (Enter 0, Exit 1, Down 2, Up 3, Click 4, ... Cancel 13).
struct PointerTriggerEntry {
    PointerEventType type = PointerEventType::Click;
    ListenerList<const PointerEventData&> callbacks;  // added in code
    std::vector<MethodListener> listeners;            // set in scene files, called without argument
};

template <>
struct FieldCodec<PointerTriggerEntry> {
    static const char* typeName() { return "pointer trigger entry"; }
    static void read(const nlohmann::json& j, PointerTriggerEntry& out, const FieldContext& context);
    static nlohmann::json write(const PointerTriggerEntry& entry, const FieldContext& context);
    static void remap(PointerTriggerEntry& entry, const FieldContext& context);
};

}  // namespace engine
