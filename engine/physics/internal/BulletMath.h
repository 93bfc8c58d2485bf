/*
 * Carries vectors and quaternions between the engine's types and Bullet's component by component,
 * and tests them for NaN and infinity.
 */
#pragma once

// Conversions between the engine's math types and Bullet's. Internal to the physics folder.

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <cmath>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine::phys {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
// The casts let this compile when btScalar is double, since braces refuse a narrowing conversion.
inline Vec3 toVec3(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline Quat toQuat(const btQuaternion& q) {
    return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
            static_cast<float>(q.w())};
}

// Bullet builds a matrix from the rotation, so it is brought to unit length first: (0, 0, 0, 2)
// goes in as (0, 0, 0, 1).
inline btTransform toBt(Vec3 position, Quat rotation) { return btTransform(toBt(normalized(rotation)), toBt(position)); }

inline bool isFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool isFinite(Quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace engine::phys
