#pragma once

// How the render value types read from and write to scene files. Include where a class
// declares fields of these types.
//
//   colour:   [r, g, b, a] or [r, g, b] (alpha 1)
//   material: {"name": "Glass", "color": [...], "emissionColor": [...], "renderQueue": 3000}
//   bloom:    {"active": true, "intensity": 1.5, "threshold": 0.9, "tint": [...]}
//   vignette: {"active": true, "intensity": 0.4, "center": [0.5, 0.5], "color": [...], "smoothness": 0.2}
//   colour adjustments: {"active": true, "postExposure": 0, "contrast": 10, "saturation": -20, "colorFilter": [...]}
//   optional values: null for none, else the value.
// Every key of an object is optional (missing ones keep their defaults); unknown keys and
// numbers that are not finite are refused.

#include <optional>
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/render/Bloom.h"
#include "engine/render/Color.h"
#include "engine/render/ColorAdjustments.h"
#include "engine/render/Material.h"
#include "engine/render/Vignette.h"

namespace engine {

// Each type reads over out (keys left out keep their values) and writes every key.
void readRenderValue(const nlohmann::json& j, Color& out);
void readRenderValue(const nlohmann::json& j, Material& out);
void readRenderValue(const nlohmann::json& j, Bloom& out);
void readRenderValue(const nlohmann::json& j, Vignette& out);
void readRenderValue(const nlohmann::json& j, ColorAdjustments& out);
nlohmann::json writeRenderValue(Color c);
nlohmann::json writeRenderValue(const Material& m);
nlohmann::json writeRenderValue(const Bloom& b);
nlohmann::json writeRenderValue(const Vignette& v);
nlohmann::json writeRenderValue(const ColorAdjustments& c);

// What a file author calls each type.
const char* renderTypeName(const Color&);
const char* renderTypeName(const Material&);
const char* renderTypeName(const Bloom&);
const char* renderTypeName(const Vignette&);
const char* renderTypeName(const ColorAdjustments&);

template <typename T>
concept RenderValue = requires(const nlohmann::json& j, T& value) {
    readRenderValue(j, value);
    writeRenderValue(value);
    renderTypeName(value);
};

template <RenderValue T>
struct FieldCodec<T> : PlainCodec<T> {
    static const char* typeName() { return renderTypeName(T{}); }
    static void read(const nlohmann::json& j, T& out, const FieldContext&) { readRenderValue(j, out); }
    static nlohmann::json write(const T& value, const FieldContext&) { return writeRenderValue(value); }
};

// A value that may be absent: null, or the value (read over the current one, or the default).
template <typename T>
struct FieldCodec<std::optional<T>> : PlainCodec<std::optional<T>> {
    static std::string typeName() { return std::string(FieldCodec<T>::typeName()) + " or null"; }
    static void read(const nlohmann::json& j, std::optional<T>& out, const FieldContext& context) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        T value = out.value_or(T{});
        FieldCodec<T>::read(j, value, context);
        out = std::move(value);
    }
    static nlohmann::json write(const std::optional<T>& value, const FieldContext& context) {
        return value ? FieldCodec<T>::write(*value, context) : nlohmann::json(nullptr);
    }
};

}  // namespace engine
