#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/nav/internal/BakeConfig.h"

namespace engine::nav {

// The static level geometry of the scene in world space: triangles facing outward (corners
// clockwise seen from the front, as the mesh collider has them), each with its area.
struct NavGeometry {
    // The object whose colliders gave the vertices from firstVertex on (up to the next source's).
    struct Source {
        std::string object;
        int firstVertex = 0;
    };

    std::vector<float> vertices;  // x, y, z
    std::vector<int> triangles;   // three vertex indexes each
    std::vector<int> areas;       // one per triangle
    std::vector<Source> sources;  // in vertex order, for messages

    // The name of the object the vertex came from.
    const std::string& objectOf(int vertex) const;

    bool empty() const { return triangles.empty(); }
    int vertexCount() const { return static_cast<int>(vertices.size() / 3); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    // Identifies the geometry together with the bake settings.
    uint64_t hash(const BakeConfig& config) const;
};

// Every enabled, non-trigger collider under an enabled NavStatic of an active object.
NavGeometry gatherStaticGeometry();

}  // namespace engine::nav
