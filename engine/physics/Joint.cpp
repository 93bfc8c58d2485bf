/*
 * Leaves the joint's making and its state to the scene's JointSet: enabling and disabling only add
 * it to that set or remove it.
 */
#include "engine/physics/Joint.h"

#include "engine/core/FieldCodec.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/JointSet.h"
#include "engine/physics/internal/PhysicsScene.h"

namespace engine {

void Joint::describe(ClassBuilder& b) {
    b.field("otherBody", &Joint::otherBody);
    b.field("anchor", &Joint::anchor);
    b.field("axis", &Joint::axis);
}

void Joint::onEnabled() { physics().scene().joints().add(*this); }

void Joint::onDisabled() { physics().scene().joints().remove(*this); }

// Can be false on an enabled joint, which is made only at a physics step.
bool Joint::joined() const { return physics().scene().joints().joined(*this); }

}  // namespace engine
