#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

// Where a tracked device is, in the rig's tracking space.
struct TrackedPose {
    Vec3 position;
    Quat rotation;
    bool tracked = false;
};

}  // namespace engine
