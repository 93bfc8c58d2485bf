/*
 * Answers questions about a NavMeshRuntime: snapping a point, planning a path, finding the nearest
 * mesh point or edge, drawing a random point, and writing the mesh out as OBJ. areaFilter makes
 * the filter that decides which polygons count, and nearestPoly puts a point on the mesh or gives
 * ref 0. A path takes two steps: planPath finds the polygons, and straightCorners turns such a
 * list into corner points. The searches share the runtime's one query object, whose working state
 * they overwrite, so two threads must not search the same runtime at once.
 */
#include "engine/nav/internal/NavQueries.h"

#include <recastnavigation/DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/World.h"
#include "engine/data/FileBytes.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/nav/internal/NavVec.h"

namespace engine::nav {

namespace {

constexpr float kWallSearchRadius = 100.0f;
constexpr int kMaxAroundPolys = 256;
constexpr int kRandomTries = 32;
// Metres, measured horizontally: a drawn point that snapping moves further than this was not over
// the mesh.
constexpr float kOverMesh = 0.01f;
// Compared with squared distances, so it is in square metres.
constexpr float kTie = 1.0e-6f;

// Keeps the polygon point nearest in 3D while Detour passes in the polygons of a box in batches,
// so their number needs no limit. A ref of 0 means nothing was found yet, and then bestSquared has
// no meaning.
class NearestCollector : public dtPolyQuery {
public:
    NearestCollector(const dtNavMeshQuery& query, Vec3 point) : query_(query), point_(point) {}

    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float closest[3];
            if (dtStatusFailed(query_.closestPointOnPoly(refs[i], DtPoint(point_), closest, nullptr))) continue;
            const float d = lengthSquared(toVec3(closest) - point_);
            if (ref == 0 || d < bestSquared) {
                ref = refs[i];
                bestSquared = d;
                nearest = toVec3(closest);
            }
        }
    }

    dtPolyRef ref = 0;
    float bestSquared = 0.0f;
    Vec3 nearest;

private:
    const dtNavMeshQuery& query_;
    Vec3 point_;
};

// The mean of the corners. Detour's polygons are convex, so it lies inside, which WallSearch needs
// to tell the walkable side of an edge.
Vec3 polyCentre(const dtNavMesh& mesh, dtPolyRef ref) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh.getTileAndPolyByRef(ref, &tile, &poly)) || poly->vertCount == 0) return {};
    Vec3 sum;
    for (int i = 0; i < poly->vertCount; ++i) sum += toVec3(&tile->verts[poly->verts[i] * 3]);
    return sum / static_cast<float>(poly->vertCount);
}

// The nearest wall segment of the polygons around a point, with its normal into the walkable side.
class WallSearch {
public:
    WallSearch(const NavMeshRuntime& mesh, const dtQueryFilter& filter, Vec3 point)
        : mesh_(mesh), filter_(filter), point_(point) {}

    void visit(dtPolyRef ref) {
        static constexpr int kMaxSegments = 32;
        // Six floats a segment: x, y, z of one end, then of the other.
        float segments[kMaxSegments * 6];
        dtPolyRef neighbours[kMaxSegments];
        int count = 0;
        if (dtStatusFailed(
                mesh_.query().getPolyWallSegments(ref, &filter_, segments, neighbours, &count, kMaxSegments))) {
            return;
        }
        const Vec3 centre = polyCentre(mesh_.mesh(), ref);
        for (int j = 0; j < count; ++j) {
            if (neighbours[j] != 0) continue;  // a portal into a neighbour that the filter lets through
            consider(toVec3(&segments[j * 6]), toVec3(&segments[j * 6 + 3]), centre);
        }
    }

    bool found = false;
    float bestSquared = 0.0f;
    Vec3 position;
    Vec3 normal;

private:
    void consider(Vec3 a, Vec3 b, Vec3 centre) {
        float t = 0.0f;
        // The distance ignores height, and t is held to 0 to 1, so the point found lies on the
        // segment itself, at the segment's own height there.
        const float d = dtDistancePtSegSqr2D(DtPoint(point_), DtPoint(a), DtPoint(b), t);
        // The edge turned a quarter in the horizontal plane, then flipped if it points away from
        // the polygon's centre. An edge from (0,0,0) to (2,0,0) gives (0,0,1); with the centre at
        // z = -1 it becomes (0,0,-1).
        Vec3 n = normalized(Vec3{-(b.z - a.z), 0.0f, b.x - a.x});
        if (dot(n, horizontal(centre - (a + b) * 0.5f)) < 0.0f) n = -n;
        const Vec3 at = a + (b - a) * t;
        if (found && d > bestSquared + kTie) return;
        if (found && d >= bestSquared - kTie) {
            // At a corner two edges are as near: take the one the point lies in front of.
            const Vec3 toward = horizontal(point_ - at);
            if (dot(n, toward) <= dot(normal, toward)) return;
        }
        // When a tie replaces the edge, the smaller distance is kept, so that a row of ties cannot
        // creep upward by kTie each time.
        bestSquared = found ? std::min(bestSquared, d) : d;
        found = true;
        position = at;
        normal = n;
    }

    const NavMeshRuntime& mesh_;
    const dtQueryFilter& filter_;
    Vec3 point_;
};

}  // namespace

dtQueryFilter areaFilter(unsigned areaMask) {
    dtQueryFilter filter;
    // Bit n of the mask stands for area n, matching the flag LinkMeshProcess gives each polygon: a
    // mask of 5 lets areas 0 and 2 through and keeps area 1 out.
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xFFFFu));
    filter.setExcludeFlags(0);
    const NavigationSystem& system = navigation();
    // The costs are copied into the filter, so one that is kept does not follow later cost
    // changes.
    for (int area = 0; area < kAreaSlots; ++area) filter.setAreaCost(area, system.areaCost(area));
    return filter;
}

PolyPoint nearestPoly(const NavMeshRuntime& mesh, Vec3 point, const dtQueryFilter& filter) {
    PolyPoint result;
    float nearest[3];
    // Detour also reports success when no polygon lies in the search box, with a ref of 0, so the
    // ref has to be tested as well.
    if (dtStatusSucceed(
            mesh.query().findNearestPoly(DtPoint(point), kSnapHalfExtents, &filter, &result.ref, nearest)) &&
        result.ref != 0) {
        result.point = toVec3(nearest);
    }
    return result;
}

// The status is Invalid when either end is off the mesh or the search fails; polys is then empty
// and end keeps its earlier value. Start must already be snapped to the mesh, while target is
// snapped here.
void planPath(const NavMeshRuntime& mesh, PolyPoint start, Vec3 target, const dtQueryFilter& filter, PolyPath& result) {
    result.polys.clear();
    result.status = NavPathStatus::Invalid;
    const PolyPoint end = nearestPoly(mesh, target, filter);
    if (start.ref == 0 || end.ref == 0) return;
    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    const dtStatus status = mesh.query().findPath(start.ref, end.ref, DtPoint(start.point), DtPoint(end.point), &filter,
                                                  polys, &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return;
    result.polys.assign(polys, polys + count);
    result.end = end.point;
    result.status = NavPathStatus::Complete;
    // Comparing the last polygon also catches a path cut off at kMaxPathPolys. The end then moves
    // to the point of the last polygon reached that is closest to the goal.
    if (dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[count - 1] != end.ref) {
        float closest[3];
        if (dtStatusSucceed(mesh.query().closestPointOnPoly(polys[count - 1], DtPoint(end.point), closest, nullptr))) {
            result.end = toVec3(closest);
        }
        result.status = NavPathStatus::Partial;
    } else if (horizontalDistance(target, end.point) > mesh.config().agentRadius + 0.1f) {
        // The path reaches the snapped goal, but the target itself lies too far to the side of the
        // mesh: with an agent radius of 0.5, a target 0.4 m off still counts as complete, one 0.7
        // m off does not.
        result.status = NavPathStatus::Partial;
    }
}

// Appends to corners without clearing it, and adds nothing when the list is empty or Detour fails.
// The first point added is the start, the last the end, unless kMaxCorners cuts the list short.
void straightCorners(const NavMeshRuntime& mesh, Vec3 from, Vec3 to, const dtPolyRef* polys, int count,
                     std::vector<Vec3>& corners) {
    if (count <= 0) return;
    float points[kMaxCorners * 3];
    int n = 0;
    if (dtStatusFailed(mesh.query().findStraightPath(DtPoint(from), DtPoint(to), polys, count, points, nullptr, nullptr,
                                                     &n, kMaxCorners))) {
        return;
    }
    for (int i = 0; i < n; ++i) corners.push_back(toVec3(&points[static_cast<size_t>(i) * 3]));
}

bool sampleNearest(const NavMeshRuntime& mesh, Vec3 point, float maxDistance, const dtQueryFilter& filter,
                   NavHit& hit) {
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    NearestCollector collector(mesh.query(), point);
    mesh.query().queryPolygons(DtPoint(point), extents, &filter, &collector);
    // The search covers a box, whose corners reach further than maxDistance: with 2 m, a point 1.5
    // m off along both x and z is in the box but 2.12 m away (4.5 > 4). As the collector holds the
    // nearest point, failing this test means nothing is in range.
    if (collector.ref == 0 || collector.bestSquared > maxDistance * maxDistance) return false;
    unsigned char area = 0;
    mesh.mesh().getPolyArea(collector.ref, &area);
    hit.position = collector.nearest;
    hit.normal = Vec3::up();
    hit.distance = std::sqrt(collector.bestSquared);
    hit.area = area;
    hit.hit = true;
    return true;
}

bool closestEdge(const NavMeshRuntime& mesh, Vec3 point, const dtQueryFilter& filter, NavHit& hit) {
    const PolyPoint start = nearestPoly(mesh, point, filter);
    if (start.ref == 0) return false;
    float distance = 0.0f;
    float wallPoint[3];
    float wallNormal[3];
    // Just the distance is used from this call; with no wall in reach it comes back as the search
    // radius, which counts as no edge.
    if (dtStatusFailed(mesh.query().findDistanceToWall(start.ref, DtPoint(start.point), kWallSearchRadius, &filter,
                                                       &distance, wallPoint, wallNormal)) ||
        distance >= kWallSearchRadius) {
        return false;
    }
    dtPolyRef around[kMaxAroundPolys];
    int count = 0;
    // The extra centimetre brings in the polygons that touch the wall point, so that WallSearch
    // sees both edges at a corner and can choose between them.
    mesh.query().findPolysAroundCircle(start.ref, DtPoint(start.point), distance + 0.01f, &filter, around, nullptr,
                                       nullptr, &count, kMaxAroundPolys);
    WallSearch search(mesh, filter, start.point);
    for (int i = 0; i < count; ++i) search.visit(around[i]);
    if (!search.found) return false;
    unsigned char area = 0;
    mesh.mesh().getPolyArea(start.ref, &area);
    hit.position = search.position;
    hit.normal = search.normal;
    // Measured horizontally from the snapped point, not from the one passed in. The area is that
    // of the polygon under the snapped point.
    hit.distance = std::sqrt(search.bestSquared);
    hit.area = area;
    hit.hit = true;
    return true;
}

bool randomPointAround(const NavMeshRuntime& mesh, Vec3 centre, float radius, const dtQueryFilter& filter,
                       Vec3& result) {
    // Without a radius the answer is the snapped centre.
    if (radius <= 0.0f) {
        const PolyPoint here = nearestPoly(mesh, centre, filter);
        result = here.point;
        return here.ref != 0;
    }
    // Uniform over the disc, kept where the mesh lies under (or over) the drawn point.
    for (int attempt = 0; attempt < kRandomTries; ++attempt) {
        const float angle = randomSource().value() * 2.0f * static_cast<float>(M_PI);
        // The root spreads the points evenly over the area: a value of 0.25 gives half the radius,
        // and the inner half of the radius holds a quarter of the disc. Without it they would
        // crowd round the centre.
        const float reach = radius * std::sqrt(randomSource().value());
        const Vec3 drawn = centre + Vec3{std::cos(angle) * reach, 0.0f, std::sin(angle) * reach};
        const PolyPoint here = nearestPoly(mesh, drawn, filter);
        // A point drawn off the mesh snaps to its border; taking it would pile results up along
        // the edges. Whether the point can be reached from the centre is not tested.
        if (here.ref != 0 && horizontalDistance(here.point, drawn) < kOverMesh) {
            result = here.point;
            return true;
        }
    }
    return false;
}

std::string writeObj(const NavMeshRuntime& mesh, const std::filesystem::path& file) {
    std::ostringstream out;
    out << "# navigation mesh\n";
    // OBJ counts vertices from 1 through the whole file, while a tile counts its own from 0. After
    // a first tile of 40 vertices, vertex 0 of the next is number 41.
    int base = 1;
    const dtNavMesh& navMesh = mesh.mesh();
    for (int i = 0; i < navMesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = navMesh.getTile(i);
        // A tile slot that is not in use has no header.
        if (!tile || !tile->header) continue;
        for (int v = 0; v < tile->header->vertCount; ++v) {
            const float* p = &tile->verts[v * 3];
            out << "v " << p[0] << ' ' << p[1] << ' ' << p[2] << '\n';
        }
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // An off-mesh link is stored as a polygon of two vertices, which makes no face. Its
            // vertices were still written above, so base must grow by the full vertCount.
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            out << 'f';
            for (int k = 0; k < poly.vertCount; ++k) out << ' ' << base + poly.verts[k];
            out << '\n';
        }
        base += tile->header->vertCount;
    }
    return writeWholeFile(file, out.str());
}

}  // namespace engine::nav
