#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/internal/WorldShape.h"

class btCollisionShape;
class btConvexShape;
class btTransform;
class btTriangleIndexVertexArray;

namespace engine::phys {

// The Bullet shape of one collider at one scale, with the sizes it was made from.
class BulletShape {
public:
    // Null when the shape cannot be made; the reason goes to refusal. Sizes of zero or below are
    // made tiny instead, with a note in warning.
    static std::unique_ptr<BulletShape> make(const ColliderShape& shape, Vec3 lossyScale, std::string& refusal,
                                             std::string& warning);
    ~BulletShape();
    BulletShape(const BulletShape&) = delete;
    BulletShape& operator=(const BulletShape&) = delete;

    btCollisionShape& shape() const { return *shape_; }
    // Null for meshes.
    btConvexShape* convex() const;
    ShapeKind kind() const { return kind_; }
    // From the centre to either end along the capsule's axis.
    float capsuleHalfLength() const { return halfCylinder_ + radius_; }
    // The shape placed at the collider's world transform (its centre included).
    WorldShape placed(const btTransform& world) const;

private:
    BulletShape() = default;
    bool makeMesh(const ColliderShape& shape, Vec3 lossyScale, std::string& refusal, std::string& warning);

    ShapeKind kind_ = ShapeKind::Box;
    Vec3 halfExtents_;          // box
    float radius_ = 0.0f;       // sphere, capsule
    float halfCylinder_ = 0.0f; // capsule: half the straight part
    int axis_ = 1;              // capsule
    std::vector<float> vertices_;
    std::vector<int> indexes_;
    std::unique_ptr<btTriangleIndexVertexArray> mesh_;
    std::unique_ptr<btCollisionShape> shape_;
};

}  // namespace engine::phys
