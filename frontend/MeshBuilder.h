#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/MeshRenderer.h"

namespace frontend {

struct MeshVertex {
    float position[3];
    float normal[3];
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // triangles
};

// The triangles of the built-in shapes, each filling the box from -0.5 to 0.5 on every axis
// (the plane lies flat at y = 0 facing up; the capsule's and cylinder's axis is y). Seen from
// outside, every triangle of the closed shapes turns counter-clockwise in a right-handed frame.
// The faces of the box and the plane are divided into squares, so that light worked out at the
// vertices follows a point light's falloff across a large wall.
class MeshBuilder {
public:
    static constexpr int kFaceCells = 6;

    static MeshData build(engine::PrimitiveMesh shape);

    static MeshData box();
    static MeshData sphere(int rings = 16, int segments = 24);
    static MeshData capsule(int rings = 16, int segments = 24);
    static MeshData cylinder(int segments = 24);
    static MeshData plane();
};

}  // namespace frontend
