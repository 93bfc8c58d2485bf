#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

namespace engine {

class Rigidbody;

enum class JointKind { ConeTwist, Hinge };

// What a joint allows, in degrees, measured from the pose the two bodies had when it was made.
struct JointLimits {
    JointKind kind = JointKind::ConeTwist;
    float swing = 0.0f;  // cone twist: how far the axis may tilt, every way
    float twist = 0.0f;  // cone twist: how far it may turn about the axis, either way
    float lower = 0.0f;  // hinge: the least and the greatest turn about the axis, as the
    float upper = 0.0f;  //   engine's rotations turn (Quat::fromAxisAngle)
};

// Base of the joints: holds the rigid body on its own object to otherBody at the anchor. It is made
// at the first physics step at which it is enabled and both bodies take part, from their poses
// then, and reads its fields only then (switch it off and on to change them). It does nothing
// while both bodies are kinematic, and the two bodies it joins do not collide with each other.
class Joint : public Component {
public:
    static void describe(ClassBuilder& b);

    Ref<Rigidbody> otherBody;
    Vec3 anchor;            // in the object's local space
    Vec3 axis{1, 0, 0};     // in the object's local space

    void onEnabled() override;
    void onDisabled() override;

    virtual JointLimits limits() const = 0;
    // Made and in the physics world.
    bool joined() const;

protected:
    Joint() = default;
};

}  // namespace engine
