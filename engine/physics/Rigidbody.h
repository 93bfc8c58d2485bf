#pragma once

#include "engine/core/Component.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

class BodyProxy;

enum class ForceMode {
    Force,           // newtons, over the next step, scaled by mass
    Impulse,         // newton-seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
    Acceleration,    // metres per second squared, over the next step, whatever the mass
};

// Moves its object's colliders, and those of child objects without a body of their own, as one
// body. A dynamic body writes its world pose to its transform after each step; a kinematic one
// follows its transform. Field changes take effect at the next step.
class Rigidbody : public Component {
public:
    static constexpr const char* kClassName = "Rigidbody";
    static void describe(ClassBuilder& b);

    float mass = 1.0f;
    bool useGravity = true;
    bool isKinematic = false;
    float drag = 0.0f;  // linear damping: the fraction of velocity lost per second, 0-1
    float angularDrag = 0.05f;

    Rigidbody() = default;
    ~Rigidbody() override;

    void onEnabled() override;
    void onDisabled() override;

    Vec3 velocity() const;
    void setVelocity(Vec3 velocity);
    Vec3 angularVelocity() const;  // radians per second
    void setAngularVelocity(Vec3 velocity);

    // Ignored by kinematic bodies, except one whose isKinematic was just cleared: it takes the push
    // at the step that makes it dynamic. Non-finite arguments are refused with a log line.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // Pushes away from the centre, with full force there falling off linearly to nothing at the
    // radius. upwardsModifier lowers the centre by that much, which lifts what it pushes.
    void addExplosionForce(float force, Vec3 center, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    bool isSleeping() const;
    void wakeUp();
    void sleep();

    // A kinematic body moves there during the next step, pushing what is in the way; a dynamic
    // one is placed there.
    void movePosition(Vec3 position);
    void moveRotation(Quat rotation);

private:
    friend class JointSet;
    friend class PhysicsScene;
    BodyProxy* proxy_ = nullptr;
};

}  // namespace engine
