#pragma once

// Engine side only, for measuring against Bullet itself: no game code includes this.

class btCollisionObject;
class btCollisionWorld;

namespace engine {

class Collider;
class PhysicsWorld;

// The Bullet world behind the physics service, brought up to date with the scene.
btCollisionWorld* bulletCollisionWorld(PhysicsWorld& world);
// The Bullet object of a collider that has one of its own (not part of a body); null otherwise.
btCollisionObject* bulletObjectOf(const Collider& collider);
// The collider a Bullet object of the physics world stands for (null for a body's compound).
const Collider* colliderOf(const btCollisionObject& object);

}  // namespace engine
