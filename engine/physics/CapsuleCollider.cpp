/*
 * Describes a capsule and copies its settings into an unscaled shape.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/FieldCodec.h"
#include "engine/physics/ColliderSettingCodec.h"

namespace engine {

void CapsuleCollider::describe(ClassBuilder& b) {
    Collider::describe(b);
    b.field("radius", &CapsuleCollider::radius);
    b.field("height", &CapsuleCollider::height);
    b.field("direction", &CapsuleCollider::direction);
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Capsule;
    s.radius = radius;
    // Height includes both round ends: with radius 0.5 and height 2, the straight part is 2 - 2 *
    // 0.5 = 1 long.
    s.height = height;
    s.direction = direction;
    return s;
}

}  // namespace engine
