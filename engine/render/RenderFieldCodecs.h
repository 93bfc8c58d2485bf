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

void readColor(const nlohmann::json& j, Color& out);
nlohmann::json writeColor(Color c);
void readMaterial(const nlohmann::json& j, Material& out);
nlohmann::json writeMaterial(const Material& m);
void readBloom(const nlohmann::json& j, Bloom& out);
nlohmann::json writeBloom(const Bloom& b);
void readVignette(const nlohmann::json& j, Vignette& out);
nlohmann::json writeVignette(const Vignette& v);
void readColorAdjustments(const nlohmann::json& j, ColorAdjustments& out);
nlohmann::json writeColorAdjustments(const ColorAdjustments& c);

template <>
struct FieldCodec<Color> : PlainCodec<Color> {
    static const char* typeName() { return "color"; }
    static void read(const nlohmann::json& j, Color& out, const FieldContext&) { readColor(j, out); }
    static nlohmann::json write(Color c, const FieldContext&) { return writeColor(c); }
};

template <>
struct FieldCodec<Material> : PlainCodec<Material> {
    static const char* typeName() { return "material"; }
    static void read(const nlohmann::json& j, Material& out, const FieldContext&) { readMaterial(j, out); }
    static nlohmann::json write(const Material& m, const FieldContext&) { return writeMaterial(m); }
};

template <>
struct FieldCodec<Bloom> : PlainCodec<Bloom> {
    static const char* typeName() { return "bloom"; }
    static void read(const nlohmann::json& j, Bloom& out, const FieldContext&) { readBloom(j, out); }
    static nlohmann::json write(const Bloom& b, const FieldContext&) { return writeBloom(b); }
};

template <>
struct FieldCodec<Vignette> : PlainCodec<Vignette> {
    static const char* typeName() { return "vignette"; }
    static void read(const nlohmann::json& j, Vignette& out, const FieldContext&) { readVignette(j, out); }
    static nlohmann::json write(const Vignette& v, const FieldContext&) { return writeVignette(v); }
};

template <>
struct FieldCodec<ColorAdjustments> : PlainCodec<ColorAdjustments> {
    static const char* typeName() { return "color adjustments"; }
    static void read(const nlohmann::json& j, ColorAdjustments& out, const FieldContext&) {
        readColorAdjustments(j, out);
    }
    static nlohmann::json write(const ColorAdjustments& c, const FieldContext&) { return writeColorAdjustments(c); }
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
