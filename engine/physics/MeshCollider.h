#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A static triangle mesh in local space. Faces are one-sided: queries see a triangle only from the
// side it faces, the side from which its corners run clockwise. On a body it is left out.
class MeshCollider : public Collider {
public:
    static constexpr const char* kClassName = "MeshCollider";
    static void describe(ClassBuilder& b);

    ColliderSetting<std::vector<Vec3>> vertices;
    ColliderSetting<std::vector<int>> triangles;  // three vertex indexes a triangle
    bool convex = false;         // only concave meshes are supported

    ColliderShape shape() const override;
};

}  // namespace engine
