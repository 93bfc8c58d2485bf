/*
 * Adds the radius to the fields described by Collider and passes it on unscaled in the shape it
 * hands out.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/FieldCodec.h"
#include "engine/physics/ColliderSettingCodec.h"

namespace engine {

void SphereCollider::describe(ClassBuilder& b) {
    Collider::describe(b);
    b.field("radius", &SphereCollider::radius);
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Sphere;
    s.radius = radius;
    return s;
}

}  // namespace engine
