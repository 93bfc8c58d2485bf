#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// The built-in shapes a mesh renderer can draw, each filling its renderer's local box.
enum class PrimitiveMesh { Box, Sphere, Capsule, Cylinder, Plane };

// Draws a mesh; headless, the mesh is known only by the box around it in local space and by the
// primitive shape a front end draws inside that box.
class MeshRenderer : public Renderer {
public:
    static constexpr const char* kClassName = "MeshRenderer";
    static void describe(ClassBuilder& b);

    PrimitiveMesh mesh = PrimitiveMesh::Box;
    Vec3 boundsCenter;
    Vec3 boundsSize = Vec3::one();

    Bounds bounds() const override;
};

}  // namespace engine
