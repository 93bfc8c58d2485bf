/*
 * Builds each primitive mesh and checks its geometry directly, without drawing it. The first test
 * covers size and index validity, the second the winding of the triangles. Both rely on the shapes
 * being centred on the origin, and the second also on their being convex.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "frontend/MeshBuilder.h"

using engine::PrimitiveMesh;

TEST(MeshBuilderTest, EveryPrimitiveFillsTheUnitBox) {
    using engine::PrimitiveMesh;
    for (const PrimitiveMesh shape : {PrimitiveMesh::Box, PrimitiveMesh::Sphere, PrimitiveMesh::Capsule,
                                      PrimitiveMesh::Cylinder, PrimitiveMesh::Plane}) {
        const frontend::MeshData mesh = frontend::MeshBuilder::build(shape);
        ASSERT_FALSE(mesh.indices.empty());
        EXPECT_EQ(mesh.indices.size() % 3, 0u);
        // Starts below the lowest height a vertex may have, -0.5, so the first vertex replaces it.
        float highest = -1.0f;
        for (const frontend::MeshVertex& v : mesh.vertices) {
            for (const float c : v.position) EXPECT_LE(std::abs(c), 0.5f + 1e-5f) << static_cast<int>(shape);
            highest = std::max(highest, v.position[1]);
        }
        for (const uint32_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size());
        // A bound on the coordinates alone would let a shrunken shape pass, so the top must also
        // reach 0.5. The plane is flat at y = 0.
        EXPECT_NEAR(highest, shape == PrimitiveMesh::Plane ? 0.0f : 0.5f, 1e-5f) << static_cast<int>(shape);
    }
}

// Back faces are culled, so every triangle of a closed shape must turn the same way seen from outside.
TEST(MeshBuilderTest, ClosedShapesTurnEveryTriangleOutward) {
    // The plane is left out because it passes through the origin: its normal is at right angles to
    // every triangle centre, so the product tested below would be 0.
    for (const PrimitiveMesh shape : {PrimitiveMesh::Box, PrimitiveMesh::Sphere, PrimitiveMesh::Capsule,
                                      PrimitiveMesh::Cylinder}) {
        const frontend::MeshData mesh = frontend::MeshBuilder::build(shape);
        for (size_t t = 0; t < mesh.indices.size(); t += 3) {
            const float* a = mesh.vertices[mesh.indices[t]].position;
            const float* b = mesh.vertices[mesh.indices[t + 1]].position;
            const float* c = mesh.vertices[mesh.indices[t + 2]].position;
            const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
            const float v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
            // The cross product of two edges points to the side from which a, b, c run
            // counter-clockwise in a right-handed view. Its length is twice the triangle's area,
            // so a sliver gives no reliable direction.
            const float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
            const float area = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            if (area < 1e-7f) continue;  // the poles' slivers
            const float centre[3] = {(a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3, (a[2] + b[2] + c[2]) / 3};
            // In a convex shape around the origin, the way from the origin to a triangle's centre
            // leads outward, so a positive dot product means the normal does too.
            EXPECT_GT(n[0] * centre[0] + n[1] * centre[1] + n[2] * centre[2], 0.0f)
                << "shape " << static_cast<int>(shape) << " triangle " << t / 3;
        }
    }
}
