/*
 * Builds the error text and handles the number arrays that the field codecs share, so the
 * templates need only call in here. Failures go through throwFieldError, which quotes the value
 * with shownValue so that a long one is cut.
 */
#include "engine/core/FieldCodec.h"

#include "engine/core/JsonFloat.h"
#include "engine/core/JsonInput.h"

namespace engine {

void throwFieldError(const char* expected, const nlohmann::json& value) {
    throw FieldError(std::string("expected ") + expected + ", got " + value.type_name() + " " + shownValue(value));
}


void readNumbers(const nlohmann::json& j, float* out, size_t count, const char* expected) {
    if (!j.is_array() || j.size() != count) throwFieldError(expected, j);
    for (size_t i = 0; i < count; ++i) {
        const std::optional<float> number = floatNumber(j[i]);
        // [1, "a"] writes 1 into out[0] before it throws, so the codecs pass a scratch array, not
        // the field itself.
        if (!number) throwFieldError(expected, j);
        out[i] = *number;
    }
}

nlohmann::json writeNumbers(const float* values, size_t count) {
    nlohmann::json j = nlohmann::json::array();
    for (size_t i = 0; i < count; ++i) j.push_back(jsonFloat(values[i]));
    return j;
}

const char* referenceTypeName(bool toAsset, bool toObject, bool toTransform) {
    if (toAsset) return "asset reference";
    if (toObject) return "object reference";
    if (toTransform) return "transform reference";
    return "component reference";
}

}  // namespace engine
