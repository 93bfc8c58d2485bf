/*
 * Converts curves to and from JSON arrays holding four numbers a key, in the same order both ways:
 * [0.5, 2, 0, 1] is time 0.5, value 2, in tangent 0 and out tangent 1.
 */
#include "engine/animation/AnimationCurveCodec.h"

namespace engine {

void FieldCodec<AnimationCurve>::read(const nlohmann::json& j, AnimationCurve& out, const FieldContext&) {
    if (!j.is_array()) throwFieldError(typeName(), j);
    std::vector<Keyframe> keys;
    keys.reserve(j.size());
    for (const nlohmann::json& key : j) {
        float v[4];
        readNumbers(key, v, 4, "curve key [time, value, in tangent, out tangent]");
        keys.push_back({v[0], v[1], v[2], v[3]});
    }
    // Assigned only after the loop, so an exception thrown while reading a key leaves the caller's
    // curve as it was.
    out = AnimationCurve(std::move(keys));
}

nlohmann::json FieldCodec<AnimationCurve>::write(const AnimationCurve& curve, const FieldContext&) {
    nlohmann::json j = nlohmann::json::array();
    for (const Keyframe& key : curve.keys()) {
        const float values[] = {key.time, key.value, key.inTangent, key.outTangent};
        j.push_back(writeNumbers(values, 4));
    }
    return j;
}

}  // namespace engine
