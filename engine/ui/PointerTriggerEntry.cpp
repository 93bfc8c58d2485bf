/*
 * Converts one trigger entry between JSON and memory, checking the keys and the event type here
 * and leaving the listeners to the vector codec. Only the type and the file listeners take part;
 * callbacks added in code are neither read nor written.
 */
#include "engine/ui/PointerTriggerEntry.h"

#include "engine/core/FieldCodec.h"

namespace engine {

void FieldCodec<PointerTriggerEntry>::read(const nlohmann::json& j, PointerTriggerEntry& out,
                                           const FieldContext& context) {
    if (!j.is_object()) throwFieldError(typeName(), j);
    for (const auto& [key, value] : j.items()) {
        // A misspelt key such as "listener" fails the load instead of being dropped silently.
        if (key != "type" && key != "listeners") throw FieldError("unknown key \"" + key + "\" in a pointer trigger entry");
    }
    if (!j.contains("type")) throw FieldError("a pointer trigger entry needs a \"type\"");
    int type = 0;
    FieldCodec<int>::read(j["type"], type, context);
    // Checked before the cast to the enum: 13 passes, 14 and -1 throw.
    if (type < 0 || type >= kPointerEventTypeCount) throwFieldError("pointer event type 0-13", j["type"]);
    PointerTriggerEntry entry;
    entry.type = static_cast<PointerEventType>(type);
    if (j.contains("listeners")) FieldCodec<std::vector<MethodListener>>::read(j["listeners"], entry.listeners, context);
    // Assigned only once everything has parsed, so a throw above leaves out as it was.
    out.type = entry.type;
    out.listeners = std::move(entry.listeners);
}

nlohmann::json FieldCodec<PointerTriggerEntry>::write(const PointerTriggerEntry& entry, const FieldContext& context) {
    return {{"type", static_cast<int>(entry.type)},
            {"listeners", FieldCodec<std::vector<MethodListener>>::write(entry.listeners, context)}};
}

void FieldCodec<PointerTriggerEntry>::remap(PointerTriggerEntry& entry, const FieldContext& context) {
    FieldCodec<std::vector<MethodListener>>::remap(entry.listeners, context);
}

}  // namespace engine
