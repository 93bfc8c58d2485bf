#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Draws a mesh; headless, the mesh is known only by the box around it in local space.
class MeshRenderer : public Renderer {
public:
    static constexpr const char* kClassName = "MeshRenderer";
    static void describe(ClassBuilder& b);

    Vec3 boundsCenter;
    Vec3 boundsSize = Vec3::one();

    Bounds bounds() const override;
};

}  // namespace engine
