#pragma once

#include "engine/core/Component.h"

namespace engine {

// A controller's pointing ray, drawn and used to point at world-space UI while enabled. It points
// along its object's forward axis.
class RayInteractor : public Component {
public:
    static constexpr const char* kClassName = "RayInteractor";
    static void describe(ClassBuilder& b);

    float maxDistance = 10.0f;  // metres
};

}  // namespace engine
