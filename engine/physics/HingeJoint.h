#pragma once

#include "engine/physics/Joint.h"

namespace engine {

// A joint that only turns about its axis, between two limits: an elbow, a knee, a door.
class HingeJoint : public Joint {
public:
    static constexpr const char* kClassName = "HingeJoint";
    static void describe(ClassBuilder& b);

    float lowerLimit = -45.0f;  // degrees, as Quat::fromAxisAngle turns about the axis
    float upperLimit = 45.0f;   // degrees

    JointLimits limits() const override;
};

}  // namespace engine
