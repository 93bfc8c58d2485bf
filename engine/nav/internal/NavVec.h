#pragma once

#include <cmath>

#include "engine/math/Vec3.h"

namespace engine::nav {

// Detour keeps points as three floats with y up, as we do.
struct DtPoint {
    float v[3];
    explicit DtPoint(Vec3 p) : v{p.x, p.y, p.z} {}
    operator const float*() const { return v; }
};

inline Vec3 toVec3(const float* p) { return {p[0], p[1], p[2]}; }

inline bool isFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

inline Vec3 horizontal(Vec3 v) { return {v.x, 0.0f, v.z}; }

inline float horizontalDistance(Vec3 a, Vec3 b) { return length(horizontal(b - a)); }

// Logs the refusal of a non-finite argument; always false.
bool refuseNonFinite(const char* operation);

}  // namespace engine::nav
