/*
 * Converts render value types to and from JSON. Objects are driven by key tables that pair a key
 * with a member; readKeys and writeKeys walk the same table, so both directions agree on names.
 * The member's type selects the readValue or writeValue overload. Readers work on a copy or local
 * values and assign the result last, so a refused value leaves the target as it was.
 */
#include "engine/render/RenderFieldCodecs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <variant>

#include "engine/core/JsonFloat.h"
#include "engine/core/JsonInput.h"

namespace engine {

namespace {

// A JSON number as a finite float; numbers beyond the float range are refused too.
float finiteNumber(const nlohmann::json& j, const nlohmann::json& shown) {
    // The element is checked but the error shows the enclosing value, so a bad channel is reported
    // with its whole colour array.
    if (!j.is_number()) throwFieldError("number", shown);
    const std::optional<float> value = floatNumber(j);
    if (!value) throwFieldError("finite number", shown);
    return *value;
}

void readValue(const nlohmann::json& j, bool& out) {
    if (!j.is_boolean()) throwFieldError("bool", j);
    out = j.get<bool>();
}

void readValue(const nlohmann::json& j, int& out) {
    // A number written with a fraction, such as 2.0, is refused here even though its value is
    // whole.
    if (!j.is_number_integer()) throwFieldError("int", j);
    // 3000000000 is an integer in JSON and passes the check above, but lies beyond 32 bits and is
    // refused here, before the cast could change it.
    const std::optional<int64_t> value = wholeNumberIn(j, INT32_MIN, INT32_MAX);
    if (!value) throwFieldError("int within 32 bits", j);
    out = static_cast<int>(*value);
}

void readValue(const nlohmann::json& j, float& out) { out = finiteNumber(j, j); }

void readValue(const nlohmann::json& j, std::string& out) {
    if (!j.is_string()) throwFieldError("string", j);
    out = j.get<std::string>();
}

// Lets a colour inside an object follow the same rules as a colour standing alone.
void readValue(const nlohmann::json& j, Color& out) { readRenderValue(j, out); }

void readValue(const nlohmann::json& j, Vec2& out) {
    if (!j.is_array() || j.size() != 2) throwFieldError("vector2", j);
    out = {finiteNumber(j[0], j), finiteNumber(j[1], j)};
}

nlohmann::json writeValue(bool v) { return v; }
nlohmann::json writeValue(int v) { return v; }
nlohmann::json writeValue(float v) { return jsonFloat(v); }
nlohmann::json writeValue(const std::string& v) { return v; }
nlohmann::json writeValue(Color c) { return writeRenderValue(c); }
nlohmann::json writeValue(Vec2 v) {
    const float values[] = {v.x, v.y};
    return writeNumbers(values, 2);
}

// One key of a value written as an object, and the member it stands for.
template <typename S>
struct Key {
    const char* name;
    // The alternative held tells std::visit which overload to call. A member of another type needs
    // an alternative here plus a readValue and a writeValue for it.
    std::variant<bool S::*, int S::*, float S::*, std::string S::*, Color S::*, Vec2 S::*> member;
};

// Reads the keys present over the current value; an unknown key refuses the whole object.
template <typename S, size_t N>
void readKeys(const nlohmann::json& j, const char* expected, const Key<S> (&keys)[N], S& out) {
    if (!j.is_object()) throwFieldError(expected, j);
    // Starting from the current value is what lets omitted keys keep it. It also holds partial
    // results: if the third key is bad, the first two never reach out.
    S value = out;
    for (const auto& item : j.items()) {
        const auto key = std::find_if(std::begin(keys), std::end(keys),
                                      [&item](const Key<S>& k) { return item.key() == k.name; });
        // Checked for each item, so a misspelt key is an error instead of a setting silently
        // ignored.
        if (key == std::end(keys)) throw FieldError("unknown key \"" + item.key() + "\" in " + expected);
        std::visit([&](auto member) { readValue(item.value(), value.*member); }, key->member);
    }
    out = std::move(value);
}

// Walks the table, not the differences from the defaults, so even untouched members are written
// and a later change of defaults does not alter saved values.
template <typename S, size_t N>
nlohmann::json writeKeys(const Key<S> (&keys)[N], const S& value) {
    nlohmann::json j = nlohmann::json::object();
    for (const Key<S>& key : keys) {
        std::visit([&](auto member) { j[key.name] = writeValue(value.*member); }, key.member);
    }
    return j;
}

// Adding a member to one of these tables makes it both readable and writable. A member left out is
// neither read nor saved.
const Key<Material> kMaterialKeys[] = {{"name", &Material::name},
                                       {"color", &Material::color},
                                       {"emissionColor", &Material::emissionColor},
                                       {"renderQueue", &Material::renderQueue}};
const Key<Bloom> kBloomKeys[] = {{"active", &Bloom::active},
                                 {"intensity", &Bloom::intensity},
                                 {"threshold", &Bloom::threshold},
                                 {"tint", &Bloom::tint}};
const Key<Vignette> kVignetteKeys[] = {{"active", &Vignette::active},
                                       {"intensity", &Vignette::intensity},
                                       {"center", &Vignette::center},
                                       {"color", &Vignette::color},
                                       {"smoothness", &Vignette::smoothness}};
const Key<ColorAdjustments> kColorAdjustmentKeys[] = {{"active", &ColorAdjustments::active},
                                                      {"postExposure", &ColorAdjustments::postExposure},
                                                      {"contrast", &ColorAdjustments::contrast},
                                                      {"saturation", &ColorAdjustments::saturation},
                                                      {"colorFilter", &ColorAdjustments::colorFilter}};

}  // namespace

// The argument only selects the overload; its value is not used, so a default-made one will do.
const char* renderTypeName(const Color&) { return "color"; }
const char* renderTypeName(const Material&) { return "material"; }
const char* renderTypeName(const Bloom&) { return "bloom"; }
const char* renderTypeName(const Vignette&) { return "vignette"; }
const char* renderTypeName(const ColorAdjustments&) { return "color adjustments"; }

void readRenderValue(const nlohmann::json& j, Color& out) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) throwFieldError("color [r, g, b] or [r, g, b, a]", j);
    // Only alpha has a useful preset, since three channels are always given. Unlike an omitted
    // object key, omitted alpha does not keep the current value: [1, 0, 0] read over a colour with
    // alpha 0.2 gives alpha 1.
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (size_t i = 0; i < j.size(); ++i) {
        // Channels are not clamped, so finite values above 1 or below 0 are kept.
        channels[i] = finiteNumber(j[i], j);
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
}

nlohmann::json writeRenderValue(Color c) {
    const float channels[] = {c.r, c.g, c.b, c.a};
    return writeNumbers(channels, 4);
}

void readRenderValue(const nlohmann::json& j, Material& out) {
    // readKeys already protects its target, but the queue check comes after it has finished. This
    // extra copy keeps out unchanged when that check fails.
    Material m = out;
    readKeys(j, "material", kMaterialKeys, m);
    const auto queue = j.find("renderQueue");
    // The range applies only when the file names the key. A queue outside it that was already in
    // the material survives a read that changes just the colour. Both ends, 0 and 5000, are
    // accepted.
    if (queue != j.end() && (m.renderQueue < 0 || m.renderQueue > 5000)) throwFieldError("render queue in 0..5000", *queue);
    out = std::move(m);
}

nlohmann::json writeRenderValue(const Material& m) { return writeKeys(kMaterialKeys, m); }

void readRenderValue(const nlohmann::json& j, Bloom& out) { readKeys(j, "bloom", kBloomKeys, out); }

nlohmann::json writeRenderValue(const Bloom& b) { return writeKeys(kBloomKeys, b); }

void readRenderValue(const nlohmann::json& j, Vignette& out) { readKeys(j, "vignette", kVignetteKeys, out); }

nlohmann::json writeRenderValue(const Vignette& v) { return writeKeys(kVignetteKeys, v); }

// Numbers here are only required to be finite; no range is imposed on exposure, contrast or
// saturation.
void readRenderValue(const nlohmann::json& j, ColorAdjustments& out) {
    readKeys(j, "color adjustments", kColorAdjustmentKeys, out);
}

nlohmann::json writeRenderValue(const ColorAdjustments& c) { return writeKeys(kColorAdjustmentKeys, c); }

}  // namespace engine
