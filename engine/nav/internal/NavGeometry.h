#pragma once

#include <cstdint>
#include <vector>

#include "engine/nav/internal/BakeConfig.h"

namespace engine::nav {

// The static level geometry of the scene in world space: triangles facing outward (corners
// clockwise seen from the front, as the mesh collider has them), each with its area.
struct NavGeometry {
    std::vector<float> vertices;  // x, y, z
    std::vector<int> triangles;   // three vertex indexes each
    std::vector<int> areas;       // one per triangle

    bool empty() const { return triangles.empty(); }
    int vertexCount() const { return static_cast<int>(vertices.size() / 3); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    // Identifies the geometry together with the bake settings.
    uint64_t hash(const BakeConfig& config) const;
};

// Every enabled, non-trigger collider under an enabled NavStatic of an active object.
NavGeometry gatherStaticGeometry();

}  // namespace engine::nav
