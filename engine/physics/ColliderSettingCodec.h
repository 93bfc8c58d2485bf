#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/physics/ColliderSetting.h"

namespace engine {

// A collider setting reads from and writes to files as its value does.
template <typename T>
struct FieldCodec<ColliderSetting<T>> {
    static auto typeName() { return FieldCodec<T>::typeName(); }
    static void read(const nlohmann::json& j, ColliderSetting<T>& out, const FieldContext& context) {
        T value = out.get();
        FieldCodec<T>::read(j, value, context);
        out = std::move(value);
    }
    static nlohmann::json write(const ColliderSetting<T>& v, const FieldContext& context) {
        return FieldCodec<T>::write(v.get(), context);
    }
    static void remap(ColliderSetting<T>&, const FieldContext&) {}
};

}  // namespace engine
