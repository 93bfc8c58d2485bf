#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

// A listener set in a scene file: a method called by name on a component.
// In a file: {"target": {"ref": id}, "method": "Open"}.
struct MethodListener {
    Ref<Component> target;
    std::string method;

    // Calls the method now; a log line when the target is gone or has no such method.
    void invoke(const MethodArgument& argument = {}) const;
};

// Calls the listeners of a scene-bound event in order, over a copy: a listener may change the list.
void invokeAll(const std::vector<MethodListener>& listeners);

template <>
struct FieldCodec<MethodListener> {
    static const char* typeName() { return "method listener"; }
    static void read(const nlohmann::json& j, MethodListener& out, const FieldContext& context);
    static nlohmann::json write(const MethodListener& listener, const FieldContext& context);
    static void remap(MethodListener& listener, const FieldContext& context);
};

}  // namespace engine
