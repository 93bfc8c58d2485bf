#pragma once

#include "engine/math/Vec3.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length, or zero for no direction

    Vec3 pointAt(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
