/*
 * Describes a box to the field system, base fields first, and copies its size unscaled into a Box
 * shape for the physics side.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/FieldCodec.h"
#include "engine/physics/ColliderSettingCodec.h"

namespace engine {

void BoxCollider::describe(ClassBuilder& b) {
    Collider::describe(b);
    b.field("size", &BoxCollider::size);
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Box;
    s.size = size;
    return s;
}

}  // namespace engine
