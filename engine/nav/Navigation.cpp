/*
 * Answers path, sample, edge and random-point queries against the navigation mesh, and writes that
 * mesh to a file. The point queries check their arguments before they ask the service for a synced
 * mesh, so a refused call never starts a bake. The area mask becomes a Detour filter, and the
 * helpers in the nav namespace do the geometry.
 */
#include "engine/nav/Navigation.h"

#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/nav/internal/NavQueries.h"
#include "engine/nav/internal/NavVec.h"
#include "engine/nav/internal/NavWorld.h"

namespace engine {

namespace nav {

// Returns false so that a query can log and fail in a single return statement.
bool refuseNonFinite(const char* operation) {
    log().error(std::string(operation) + ": non-finite argument refused");
    return false;
}

}  // namespace nav

void NavPath::clear() {
    corners.clear();
    status = NavPathStatus::Invalid;
}

// Corners (0,0,0), (3,0,0), (3,0,4) give 3 + 4 = 7. The loop starts at the second corner, so an
// empty or one-corner path has length 0.
float NavPath::length() const {
    float total = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i) total += distance(corners[i - 1], corners[i]);
    return total;
}

NavigationSystem& navigation() { return runtime().service<NavigationSystem>(); }

// The path is cleared first, so a refusal, a missing mesh or an invalid plan does not leave the
// caller with corners of an earlier path.
bool computePath(Vec3 from, Vec3 to, unsigned areaMask, NavPath& path) {
    path.clear();
    if (!nav::isFinite(from) || !nav::isFinite(to)) return nav::refuseNonFinite("computePath");
    nav::NavMeshRuntime* mesh = navigation().syncedMesh();
    if (!mesh) return false;
    const dtQueryFilter filter = nav::areaFilter(areaMask);
    const nav::PolyPoint start = nav::nearestPoly(*mesh, from, filter);
    static nav::PolyPath plan;  // its storage is kept: queries never nest
    nav::planPath(*mesh, start, to, filter, plan);
    // A partial plan goes on: its corners lead to plan.end, not to the requested target, and the
    // call still returns true. Callers that need the target reached must check the status.
    if (plan.status == NavPathStatus::Invalid) return false;
    nav::straightCorners(*mesh, start.point, plan.end, plan.polys.data(), static_cast<int>(plan.polys.size()),
                         path.corners);
    path.status = plan.status;
    return true;
}

// The hit is reset before the checks, so a failed call does not show an earlier result. A
// maxDistance of 0 or less is an ordinary miss and logs nothing.
bool samplePosition(Vec3 point, float maxDistance, unsigned areaMask, NavHit& hit) {
    hit = NavHit{};
    if (!nav::isFinite(point) || !std::isfinite(maxDistance)) return nav::refuseNonFinite("samplePosition");
    if (maxDistance <= 0.0f) return false;
    nav::NavMeshRuntime* mesh = navigation().syncedMesh();
    return mesh && nav::sampleNearest(*mesh, point, maxDistance, nav::areaFilter(areaMask), hit);
}

bool findClosestEdge(Vec3 point, unsigned areaMask, NavHit& hit) {
    hit = NavHit{};
    if (!nav::isFinite(point)) return nav::refuseNonFinite("findClosestEdge");
    nav::NavMeshRuntime* mesh = navigation().syncedMesh();
    return mesh && nav::closestEdge(*mesh, point, nav::areaFilter(areaMask), hit);
}

// Unlike the hit queries, this one does not reset its output first: a refusal or a missing mesh
// leaves the caller's value as it was.
bool randomPoint(Vec3 centre, float radius, unsigned areaMask, Vec3& result) {
    if (!nav::isFinite(centre) || !std::isfinite(radius)) return nav::refuseNonFinite("randomPoint");
    nav::NavMeshRuntime* mesh = navigation().syncedMesh();
    return mesh && nav::randomPointAround(*mesh, centre, radius, nav::areaFilter(areaMask), result);
}

std::string writeNavMeshObj(const std::filesystem::path& file) {
    nav::NavMeshRuntime* mesh = navigation().syncedMesh();
    // The sync above has just been tried, so the reason given belongs to the present scene.
    if (!mesh) return "no navigation mesh: " + navigation().whyNoMesh();
    return nav::writeObj(*mesh, file);
}

}  // namespace engine
