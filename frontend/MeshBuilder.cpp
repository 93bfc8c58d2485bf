#include "frontend/MeshBuilder.h"

#include <cmath>

namespace frontend {

namespace {

constexpr float kPi = 3.14159265f;

void addVertex(MeshData& mesh, float px, float py, float pz, float nx, float ny, float nz) {
    mesh.vertices.push_back({{px, py, pz}, {nx, ny, nz}});
}

void addQuad(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

// A unit square face of the given normal axis and side, divided into cells x cells squares, its
// corners along the two other axes (u, v) from -0.5 to 0.5. Turned as (u, v) are seen from the
// normal's side when forward, the other way round when not.
void addFace(MeshData& mesh, int axis, float side, bool forward) {
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    constexpr int cells = MeshBuilder::kFaceCells;
    for (int j = 0; j <= cells; ++j) {
        for (int i = 0; i <= cells; ++i) {
            float p[3];
            float n[3] = {0, 0, 0};
            p[axis] = side;
            p[u] = -0.5f + static_cast<float>(i) / cells;
            p[v] = -0.5f + static_cast<float>(j) / cells;
            n[axis] = side < 0.0f ? -1.0f : 1.0f;
            addVertex(mesh, p[0], p[1], p[2], n[0], n[1], n[2]);
        }
    }
    constexpr auto row = static_cast<uint32_t>(cells + 1);
    for (uint32_t j = 0; j < static_cast<uint32_t>(cells); ++j) {
        for (uint32_t i = 0; i < static_cast<uint32_t>(cells); ++i) {
            const uint32_t a = base + j * row + i;
            if (forward) {
                addQuad(mesh, a, a + 1, a + row + 1, a + row);
            } else {
                addQuad(mesh, a, a + row, a + row + 1, a + 1);
            }
        }
    }
}

// A sphere of radius 0.5 whose upper half is lifted by lift and lower half lowered by it.
MeshData roundedSolid(int rings, int segments, float radius, float lift) {
    MeshData mesh;
    for (int ring = 0; ring <= rings; ++ring) {
        const float polar = kPi * static_cast<float>(ring) / static_cast<float>(rings);
        const float y = std::cos(polar);
        const float r = std::sin(polar);
        const float offset = ring <= rings / 2 ? lift : -lift;
        for (int s = 0; s <= segments; ++s) {
            const float azimuth = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const float x = r * std::cos(azimuth);
            const float z = r * std::sin(azimuth);
            addVertex(mesh, x * radius, y * radius + offset, z * radius, x, y, z);
        }
    }
    const auto stride = static_cast<uint32_t>(segments + 1);
    for (uint32_t ring = 0; ring < static_cast<uint32_t>(rings); ++ring) {
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            const uint32_t a = ring * stride + s;
            addQuad(mesh, a, a + 1, a + stride + 1, a + stride);
        }
    }
    return mesh;
}

}  // namespace

MeshData MeshBuilder::build(engine::PrimitiveMesh shape) {
    switch (shape) {
        case engine::PrimitiveMesh::Sphere: return sphere();
        case engine::PrimitiveMesh::Capsule: return capsule();
        case engine::PrimitiveMesh::Cylinder: return cylinder();
        case engine::PrimitiveMesh::Plane: return plane();
        case engine::PrimitiveMesh::Box: break;
    }
    return box();
}

MeshData MeshBuilder::box() {
    MeshData mesh;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float sign : {-1.0f, 1.0f}) addFace(mesh, axis, 0.5f * sign, sign > 0.0f);
    }
    return mesh;
}

MeshData MeshBuilder::sphere(int rings, int segments) { return roundedSolid(rings, segments, 0.5f, 0.0f); }

// Hemispheres squashed to half their height on a short cylinder, so that a renderer box of
// 1 x 2 x 1 shows round ends of radius 0.5.
MeshData MeshBuilder::capsule(int rings, int segments) {
    MeshData mesh = roundedSolid(rings, segments, 0.5f, 0.25f);
    for (MeshVertex& vertex : mesh.vertices) {
        const float lifted = vertex.position[1];
        const float cap = lifted > 0 ? lifted - 0.25f : lifted + 0.25f;  // the sphere's own y
        vertex.position[1] = (lifted > 0 ? 0.25f : -0.25f) + cap * 0.5f;
    }
    return mesh;
}

MeshData MeshBuilder::cylinder(int segments) {
    MeshData mesh;
    const auto count = static_cast<uint32_t>(segments);
    for (uint32_t s = 0; s <= count; ++s) {
        const float azimuth = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const float x = std::cos(azimuth);
        const float z = std::sin(azimuth);
        addVertex(mesh, 0.5f * x, -0.5f, 0.5f * z, x, 0, z);
        addVertex(mesh, 0.5f * x, 0.5f, 0.5f * z, x, 0, z);
    }
    for (uint32_t s = 0; s < count; ++s) addQuad(mesh, 2 * s, 2 * s + 1, 2 * s + 3, 2 * s + 2);
    for (const float sign : {-1.0f, 1.0f}) {
        const auto centre = static_cast<uint32_t>(mesh.vertices.size());
        addVertex(mesh, 0, 0.5f * sign, 0, 0, sign, 0);
        for (uint32_t s = 0; s <= count; ++s) {
            const float azimuth = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            addVertex(mesh, 0.5f * std::cos(azimuth), 0.5f * sign, 0.5f * std::sin(azimuth), 0, sign, 0);
        }
        for (uint32_t s = 0; s < count; ++s) {
            const uint32_t a = centre + 1 + s;
            const uint32_t b = centre + 2 + s;
            if (sign > 0) {
                mesh.indices.insert(mesh.indices.end(), {centre, b, a});
            } else {
                mesh.indices.insert(mesh.indices.end(), {centre, a, b});
            }
        }
    }
    return mesh;
}

// The box's top face, at y = 0 (drawn from both sides).
MeshData MeshBuilder::plane() {
    MeshData mesh;
    addFace(mesh, 1, 0.0f, true);
    return mesh;
}

}  // namespace frontend
