#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/core/FieldCodec.h"

namespace engine {

// A curve in a file is a list of keys, each [time, value, in tangent, out tangent].
template <>
struct FieldCodec<AnimationCurve> : PlainCodec<AnimationCurve> {
    static const char* typeName() { return "curve"; }
    static void read(const nlohmann::json& j, AnimationCurve& out, const FieldContext& context);
    static nlohmann::json write(const AnimationCurve& curve, const FieldContext& context);
};

}  // namespace engine
