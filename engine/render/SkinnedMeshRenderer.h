#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a mesh bent by a skeleton. Its local box follows the root bone when there is one,
// so the box moves with the animated body rather than with the object that holds the mesh.
class SkinnedMeshRenderer : public Renderer {
public:
    static constexpr const char* kClassName = "SkinnedMeshRenderer";
    static void describe(ClassBuilder& b);

    Vec3 boundsCenter;
    Vec3 boundsSize = Vec3::one();
    Ref<Transform> rootBone;

    Bounds bounds() const override;
};

}  // namespace engine
