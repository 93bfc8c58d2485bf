/*
 * Describes the joint's two angles after the base fields and reports them, in degrees, as cone
 * twist limits.
 */
#include "engine/physics/ConeTwistJoint.h"

#include "engine/core/FieldCodec.h"

namespace engine {

void ConeTwistJoint::describe(ClassBuilder& b) {
    Joint::describe(b);
    b.field("swingLimit", &ConeTwistJoint::swingLimit);
    b.field("twistLimit", &ConeTwistJoint::twistLimit);
}

JointLimits ConeTwistJoint::limits() const {
    // The hinge fields lower and upper keep their zero defaults.
    return {.kind = JointKind::ConeTwist, .swing = swingLimit, .twist = twistLimit};
}

}  // namespace engine
