/*
 * Describes a triangle mesh and hands it to the physics side by pointer, without copying.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/FieldCodec.h"
#include "engine/physics/ColliderSettingCodec.h"

namespace engine {

void MeshCollider::describe(ClassBuilder& b) {
    Collider::describe(b);
    b.field("vertices", &MeshCollider::vertices);
    b.field("triangles", &MeshCollider::triangles);
    b.field("convex", &MeshCollider::convex);
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ShapeKind::Mesh;
    // These point into the collider's own vectors, so the shape must not outlive the collider, and
    // writing either setting can leave pointers to its old elements dangling.
    s.vertices = &vertices.get();
    s.triangles = &triangles.get();
    return s;
}

}  // namespace engine
