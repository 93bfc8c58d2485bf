#pragma once

#include "engine/physics/Joint.h"

namespace engine {

// A ball joint whose axis tilts within a cone and turns a limited way about itself: a shoulder,
// a hip, a neck.
class ConeTwistJoint : public Joint {
public:
    static constexpr const char* kClassName = "ConeTwistJoint";
    static void describe(ClassBuilder& b);

    float swingLimit = 45.0f;  // degrees
    float twistLimit = 45.0f;  // degrees

    JointLimits limits() const override;
};

}  // namespace engine
