#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vec3.h"
#include "engine/physics/ColliderSetting.h"

namespace engine {

class ColliderProxy;
class Rigidbody;

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

// A collider's shape in its own units, before its transform's scale.
struct ColliderShape {
    ShapeKind kind = ShapeKind::Box;
    Vec3 size = Vec3::one();  // box
    float radius = 0.5f;      // sphere, capsule
    float height = 2.0f;      // capsule, end to end
    int direction = 1;        // capsule axis: 0 X, 1 Y, 2 Z
    bool upright = false;     // along world Y whatever the rotation
    const std::vector<Vec3>* vertices = nullptr;  // mesh
    const std::vector<int>* triangles = nullptr;  // mesh, three indexes a triangle
};

// Base of the shapes the physics world knows. It takes part while it is active and enabled, on its
// object's layer, scaled by its transform's lossy scale; it moves with the body found on its object
// or the nearest parent, and is static without one. Changes to its fields or layer count from the
// next step or the next frame's first query (from the next query, in the frame it was added).
class Collider : public Component {
public:
    static void describe(ClassBuilder& b);

    // The shape's settings note their writes (see ColliderSetting), so the physics world looks at
    // settings only after some were written.
    ColliderSetting<bool> isTrigger = false;
    ColliderSetting<Vec3> center;  // in the object's local space

    void onEnabled() override;
    void onDisabled() override;

    virtual ColliderShape shape() const = 0;

    // World-space box around the collider as the physics world holds it; empty at the
    // transform's position while the collider takes no part.
    Bounds bounds() const;
    // The point of the collider nearest to the given one (the point itself when inside); a mesh
    // answers for its box.
    Vec3 closestPoint(Vec3 point) const;
    Rigidbody* attachedBody() const;
    // Registered and with a usable shape.
    bool inPhysicsWorld() const;

protected:
    Collider() = default;
    ColliderProxy* proxy() const { return proxy_; }

private:
    friend class PhysicsScene;
    ColliderProxy* proxy_ = nullptr;
};

}  // namespace engine
