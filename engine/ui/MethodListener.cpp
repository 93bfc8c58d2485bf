/*
 * Calls a method by name on a referenced component, and reads and writes such listeners as JSON.
 * The target is resolved at each call, so a missing one gives a warning instead of a call.
 */
#include "engine/ui/MethodListener.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/World.h"

namespace engine {

void MethodListener::invoke(const MethodArgument& argument) const {
    if (Component* component = target.get()) {
        component->callMethod(method, argument);
    } else {
        log().warning("listener for method \"" + method + "\" has no target");
    }
}

void invokeAll(const std::vector<MethodListener>& listeners) {
    // A called method may change the caller's list while this loop runs.
    const std::vector<MethodListener> copy = listeners;
    for (const MethodListener& listener : copy) listener.invoke();
}

void FieldCodec<MethodListener>::read(const nlohmann::json& j, MethodListener& out, const FieldContext& context) {
    if (!j.is_object()) throwFieldError(typeName(), j);
    for (const auto& [key, value] : j.items()) {
        if (key != "target" && key != "method") throw FieldError("unknown key \"" + key + "\" in a method listener");
    }
    if (!j.contains("method")) throw FieldError("a method listener needs a \"method\"");
    // Filled separately and moved out last, so a read that throws leaves out unchanged. The target
    // may be omitted: {"method": "Click"} is accepted, and invoking it only logs the warning.
    MethodListener listener;
    FieldCodec<std::string>::read(j["method"], listener.method, context);
    if (j.contains("target")) FieldCodec<Ref<Component>>::read(j["target"], listener.target, context);
    out = std::move(listener);
}

nlohmann::json FieldCodec<MethodListener>::write(const MethodListener& listener, const FieldContext& context) {
    return {{"target", FieldCodec<Ref<Component>>::write(listener.target, context)}, {"method", listener.method}};
}

void FieldCodec<MethodListener>::remap(MethodListener& listener, const FieldContext& context) {
    // The method is plain text, so the target is the only part to remap.
    FieldCodec<Ref<Component>>::remap(listener.target, context);
}

}  // namespace engine
