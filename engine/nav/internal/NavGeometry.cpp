/*
 * Collects the scene's static colliders as one world-space triangle list for the bake.
 * gatherStaticGeometry walks the active objects, and addCollider turns each accepted collider into
 * triangles through a GeometryWriter that appends to the NavGeometry. Spheres and capsules go in
 * as the boxes around them, while mesh colliders bring their own triangles. Runs of vertices are
 * tied to object names in sources, which objectOf searches, and hash sums up the triangles
 * together with the settings.
 */
#include "engine/nav/internal/NavGeometry.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <set>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavStatic.h"
#include "engine/physics/Collider.h"

namespace engine::nav {

namespace {

class GeometryWriter {
public:
    explicit GeometryWriter(NavGeometry& out) : out_(out) {}

    int addVertex(Vec3 p) {
        out_.vertices.insert(out_.vertices.end(), {p.x, p.y, p.z});
        return out_.vertexCount() - 1;
    }
    void addTriangle(int a, int b, int c, int area) {
        out_.triangles.insert(out_.triangles.end(), {a, b, c});
        out_.areas.push_back(area);
    }
    Vec3 vertex(int i) const {
        const size_t at = static_cast<size_t>(i) * 3;
        return {out_.vertices[at], out_.vertices[at + 1], out_.vertices[at + 2]};
    }

private:
    NavGeometry& out_;
};

// A box of the given local size about the local centre, with its faces turned outward.
void addBox(GeometryWriter& writer, const Transform& transform, Vec3 centre, Vec3 size, int area) {
    const Vec3 half = size * 0.5f;
    int first = 0;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the corner: 1 for +x, 2 for +y, 4 for +z, so corner 5 is (+x, -y,
        // +z). kQuads relies on this numbering.
        const Vec3 local{i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z};
        const int index = writer.addVertex(transform.transformPoint(centre + local));
        if (i == 0) first = index;
    }
    const Vec3 middle = transform.transformPoint(centre);
    static constexpr int kQuads[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& q : kQuads) {
        for (const std::array<int, 3>& t :
             {std::array<int, 3>{q[0], q[1], q[2]}, std::array<int, 3>{q[0], q[2], q[3]}}) {
            const int a = first + t[0], b = first + t[1], c = first + t[2];
            const Vec3 pa = writer.vertex(a), pb = writer.vertex(b), pc = writer.vertex(c);
            // The winding is tested in world space against the box's middle, so the quads need not
            // be wound alike and a mirroring transform still gives outward faces. Swapping b and c
            // turns a triangle round.
            const bool outward = dot(cross(pb - pa, pc - pa), (pa + pb + pc) * (1.0f / 3.0f) - middle) > 0.0f;
            writer.addTriangle(a, outward ? b : c, outward ? c : b, area);
        }
    }
}

void addMesh(GeometryWriter& writer, const Transform& transform, const ColliderShape& shape, Vec3 centre, int area) {
    if (!shape.vertices || !shape.triangles) return;
    const std::vector<Vec3>& vertices = *shape.vertices;
    const std::vector<int>& triangles = *shape.triangles;
    int first = -1;
    for (Vec3 v : vertices) {
        const int index = writer.addVertex(transform.transformPoint(centre + v));
        if (first < 0) first = index;
    }
    const int count = static_cast<int>(vertices.size());
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // A triangle with an index outside the mesh is dropped; otherwise first + index could
        // point at another collider's vertices or past the end. With no vertices count is 0, so
        // each triangle is dropped and the -1 in first is not used.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        writer.addTriangle(first + a, first + b, first + c, area);
    }
}

// The height includes the round ends, so it is not taken below the diameter: radius 0.5 and height
// 0.4 give a cube of side 1, height 2 along y gives 1 x 2 x 1. A direction other than 0 or 2 means
// y.
Vec3 capsuleBox(const ColliderShape& shape) {
    const float across = 2.0f * shape.radius;
    const float along = std::max(shape.height, across);
    if (shape.direction == 0) return {along, across, across};
    if (shape.direction == 2) return {across, across, along};
    return {across, along, across};
}

void addCollider(GeometryWriter& writer, const Collider& collider, int area) {
    const ColliderShape shape = collider.shape();
    const Transform& transform = collider.transform();
    switch (shape.kind) {
        case ShapeKind::Box:
            addBox(writer, transform, collider.center, shape.size, area);
            break;
        case ShapeKind::Sphere:
            addBox(writer, transform, collider.center, Vec3::one() * (2.0f * shape.radius), area);
            break;
        case ShapeKind::Capsule:
            addBox(writer, transform, collider.center, capsuleBox(shape), area);
            break;
        case ShapeKind::Mesh:
            addMesh(writer, transform, shape, collider.center, area);
            break;
    }
}

// FNV-1a over the raw bytes: xor first, then multiply by the 64-bit prime, letting it wrap. T must
// have no padding, and 0.0 and -0.0 hash differently.
template <typename T>
void mix(uint64_t& h, const T& value) {
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char b : bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
}

}  // namespace

// sources is sorted by firstVertex, so the last source starting at or before the vertex owns it:
// with Wall at 0 and Floor at 8, vertex 9 finds Floor. When a collider added no vertices, two
// sources share a start, and the later one, the real owner, is found. A vertex before the first
// source gives an empty name.
const std::string& NavGeometry::objectOf(int vertex) const {
    static const std::string kNone;
    const auto after = std::upper_bound(sources.begin(), sources.end(), vertex,
                                        [](int v, const Source& source) { return v < source.firstVertex; });
    return after == sources.begin() ? kNone : std::prev(after)->object;
}

// Order counts: the same triangles listed in another order give another hash. The names in sources
// stay out of it.
uint64_t NavGeometry::hash(const BakeConfig& config) const {
    uint64_t h = 14695981039346656037ull;
    for (float v : vertices) mix(h, v);
    for (int t : triangles) mix(h, t);
    for (int a : areas) mix(h, a);
    mix(h, config.agentRadius);
    mix(h, config.agentHeight);
    mix(h, config.maxClimb);
    mix(h, config.maxSlope);
    mix(h, config.cellSize);
    mix(h, config.cellHeight);
    mix(h, config.tileSize);
    return h;
}

NavGeometry gatherStaticGeometry() {
    NavGeometry geometry;
    GeometryWriter writer(geometry);
    std::set<const Collider*> taken;
    scenes().visitObjects([&](SceneObject& object) {
        if (!object.activeInHierarchy()) return true;
        for (NavStatic* marker : object.getComponents<NavStatic>()) {
            if (!marker->activeAndEnabled()) continue;
            const std::vector<Collider*> colliders =
                marker->includeChildren ? object.getComponentsInChildren<Collider>() : object.getComponents<Collider>();
            for (const Collider* collider : colliders) {
                // The insert stands last so that it runs just for colliders that pass the other
                // tests. A collider reached through two markers, say its own and a parent's, goes
                // in once, with the area of the marker visited first.
                if (!collider->activeAndEnabled() || collider->isTrigger || !taken.insert(collider).second) continue;
                const std::string& name = collider->object().name();
                // Colliders in a row with the same object name share one source. The entry must be
                // made before addCollider, while vertexCount is still the index of the first new
                // vertex.
                if (geometry.sources.empty() || geometry.sources.back().object != name) {
                    geometry.sources.push_back({name, geometry.vertexCount()});
                }
                addCollider(writer, *collider, marker->area);
            }
        }
        return true;
    });
    return geometry;
}

}  // namespace engine::nav
