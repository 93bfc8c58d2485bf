/*
 * Describes the hinge's two angles after the base fields and reports them in degrees.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/core/FieldCodec.h"

namespace engine {

void HingeJoint::describe(ClassBuilder& b) {
    Joint::describe(b);
    b.field("lowerLimit", &HingeJoint::lowerLimit);
    b.field("upperLimit", &HingeJoint::upperLimit);
}

JointLimits HingeJoint::limits() const {
    // Swing and twist stay zero, being cone twist fields.
    return {.kind = JointKind::Hinge, .lower = lowerLimit, .upper = upperLimit};
}

}  // namespace engine
