/*
 * Calls classOf for the colliders, the body, the character controller and the two joints, and
 * drops the results: the calls matter for what they do on the way, not for what they return.
 */
#include "engine/physics/PhysicsClasses.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void registerPhysicsClasses() {
    classOf<BoxCollider>();
    classOf<SphereCollider>();
    classOf<CapsuleCollider>();
    classOf<MeshCollider>();
    classOf<Rigidbody>();
    classOf<CharacterController>();
    classOf<ConeTwistJoint>();
    classOf<HingeJoint>();
}

}  // namespace engine
