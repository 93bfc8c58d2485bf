#include "engine/render/RenderFieldCodecs.h"

#include <initializer_list>
#include <string_view>

#include "engine/core/JsonFloat.h"
#include "engine/core/JsonInput.h"

namespace engine {

namespace {

// An object whose keys are all among the known ones.
void requireObject(const nlohmann::json& j, const char* expected, std::initializer_list<std::string_view> known) {
    if (!j.is_object()) throwFieldError(expected, j);
    for (const auto& item : j.items()) {
        bool isKnown = false;
        for (std::string_view key : known) isKnown = isKnown || item.key() == key;
        if (!isKnown) throw FieldError(std::string("unknown key \"") + item.key() + "\" in " + expected);
    }
}

// A JSON number as a finite float; numbers beyond the float range are refused too.
float finiteNumber(const nlohmann::json& j, const nlohmann::json& shown) {
    if (!j.is_number()) throwFieldError("number", shown);
    const std::optional<float> value = floatNumber(j);
    if (!value) throwFieldError("finite number", shown);
    return *value;
}

void readFloat(const nlohmann::json& j, const char* key, float& out) {
    const auto it = j.find(key);
    if (it == j.end()) return;
    out = finiteNumber(*it, *it);
}

void readBool(const nlohmann::json& j, const char* key, bool& out) {
    const auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_boolean()) throwFieldError("bool", *it);
    out = it->get<bool>();
}

void readColorKey(const nlohmann::json& j, const char* key, Color& out) {
    const auto it = j.find(key);
    if (it != j.end()) readColor(*it, out);
}

}  // namespace

void readColor(const nlohmann::json& j, Color& out) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) throwFieldError("color [r, g, b] or [r, g, b, a]", j);
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (size_t i = 0; i < j.size(); ++i) {
        channels[i] = finiteNumber(j[i], j);
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
}

nlohmann::json writeColor(Color c) {
    const float channels[] = {c.r, c.g, c.b, c.a};
    return writeNumbers(channels, 4);
}

void readMaterial(const nlohmann::json& j, Material& out) {
    requireObject(j, "material", {"name", "color", "emissionColor", "renderQueue"});
    Material m = out;
    if (const auto it = j.find("name"); it != j.end()) {
        if (!it->is_string()) throwFieldError("string", *it);
        m.name = it->get<std::string>();
    }
    readColorKey(j, "color", m.color);
    readColorKey(j, "emissionColor", m.emissionColor);
    if (const auto it = j.find("renderQueue"); it != j.end()) {
        if (!it->is_number_integer()) throwFieldError("int", *it);
        const std::optional<int64_t> queue = wholeNumberIn(*it, 0, 5000);
        if (!queue) throwFieldError("render queue in 0..5000", *it);
        m.renderQueue = static_cast<int>(*queue);
    }
    out = std::move(m);
}

nlohmann::json writeMaterial(const Material& m) {
    return {{"name", m.name},
            {"color", writeColor(m.color)},
            {"emissionColor", writeColor(m.emissionColor)},
            {"renderQueue", m.renderQueue}};
}

void readBloom(const nlohmann::json& j, Bloom& out) {
    requireObject(j, "bloom", {"active", "intensity", "threshold", "tint"});
    Bloom b = out;
    readBool(j, "active", b.active);
    readFloat(j, "intensity", b.intensity);
    readFloat(j, "threshold", b.threshold);
    readColorKey(j, "tint", b.tint);
    out = b;
}

nlohmann::json writeBloom(const Bloom& b) {
    return {{"active", b.active},
            {"intensity", jsonFloat(b.intensity)},
            {"threshold", jsonFloat(b.threshold)},
            {"tint", writeColor(b.tint)}};
}

void readVignette(const nlohmann::json& j, Vignette& out) {
    requireObject(j, "vignette", {"active", "intensity", "center", "color", "smoothness"});
    Vignette v = out;
    readBool(j, "active", v.active);
    readFloat(j, "intensity", v.intensity);
    if (const auto it = j.find("center"); it != j.end()) {
        if (!it->is_array() || it->size() != 2) throwFieldError("vector2", *it);
        v.center = {finiteNumber((*it)[0], *it), finiteNumber((*it)[1], *it)};
    }
    readColorKey(j, "color", v.color);
    readFloat(j, "smoothness", v.smoothness);
    out = v;
}

nlohmann::json writeVignette(const Vignette& v) {
    const float center[] = {v.center.x, v.center.y};
    return {{"active", v.active},
            {"intensity", jsonFloat(v.intensity)},
            {"center", writeNumbers(center, 2)},
            {"color", writeColor(v.color)},
            {"smoothness", jsonFloat(v.smoothness)}};
}

void readColorAdjustments(const nlohmann::json& j, ColorAdjustments& out) {
    requireObject(j, "color adjustments", {"active", "postExposure", "contrast", "saturation", "colorFilter"});
    ColorAdjustments c = out;
    readBool(j, "active", c.active);
    readFloat(j, "postExposure", c.postExposure);
    readFloat(j, "contrast", c.contrast);
    readFloat(j, "saturation", c.saturation);
    readColorKey(j, "colorFilter", c.colorFilter);
    out = c;
}

nlohmann::json writeColorAdjustments(const ColorAdjustments& c) {
    return {{"active", c.active},
            {"postExposure", jsonFloat(c.postExposure)},
            {"contrast", jsonFloat(c.contrast)},
            {"saturation", jsonFloat(c.saturation)},
            {"colorFilter", writeColor(c.colorFilter)}};
}

}  // namespace engine
