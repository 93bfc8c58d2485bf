#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// Which sides of the capsule touched something during a move.
enum class CollisionFlags : unsigned { None = 0, Sides = 1u << 0, Above = 1u << 1, Below = 1u << 2 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr bool hasFlag(CollisionFlags flags, CollisionFlags flag) { return (flags & flag) != CollisionFlags::None; }

// An upright capsule moved only by move(): it slides along what it hits, steps up ledges no higher
// than stepOffset and does not climb slopes steeper than slopeLimit. It is a collider to queries
// and to others' contacts, never a trigger, and no body moves it.
class CharacterController : public Collider {
public:
    static constexpr const char* kClassName = "CharacterController";
    static void describe(ClassBuilder& b);

    ColliderSetting<float> height = 2.0f;  // end to end
    ColliderSetting<float> radius = 0.5f;
    float stepOffset = 0.3f;
    float slopeLimit = 45.0f;  // degrees from level
    // Surfaces within this distance count as touched; others may sink this deep into the capsule
    // before it pushes itself out.
    float skinWidth = 0.08f;
    float minMoveDistance = 0.001f;  // shorter moves are not made

    ColliderShape shape() const override;

    // Moves by motion (world space) and writes the result to the transform's world position. A
    // disabled controller ignores it.
    CollisionFlags move(Vec3 motion);

    bool isGrounded() const { return grounded_; }
    CollisionFlags collisionFlags() const { return flags_; }
    // The last move's actual displacement over the frame time.
    Vec3 velocity() const { return velocity_; }

private:
    bool grounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
    Vec3 velocity_;
};

}  // namespace engine
