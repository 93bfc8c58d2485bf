#pragma once

#include <recastnavigation/DetourNavMeshQuery.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/nav/Navigation.h"
#include "engine/nav/internal/NavMeshRuntime.h"

namespace engine::nav {

// How far a point may lie from the mesh to be taken onto it (half extents: across, up, across).
inline constexpr float kSnapHalfExtents[3] = {1.0f, 2.0f, 1.0f};
inline constexpr int kMaxPathPolys = 512;
inline constexpr int kMaxCorners = 256;

inline constexpr int kAreaSlots = 16;

// Polygons of the mask's areas, at the navigation service's area costs.
dtQueryFilter areaFilter(unsigned areaMask);

struct PolyPoint {
    dtPolyRef ref = 0;
    Vec3 point;
};

struct PolyPath {
    std::vector<dtPolyRef> polys;
    Vec3 end;
    NavPathStatus status = NavPathStatus::Invalid;
};

// The nearest polygon within the snap extents; ref 0 when there is none.
PolyPoint nearestPoly(const NavMeshRuntime& mesh, Vec3 point, const dtQueryFilter& filter);
// Into path, whose list of polygons keeps its storage from plan to plan.
void planPath(const NavMeshRuntime& mesh, PolyPoint start, Vec3 target, const dtQueryFilter& filter, PolyPath& path);
// Appends the corners of the path along the polygons to corners.
void straightCorners(const NavMeshRuntime& mesh, Vec3 from, Vec3 to, const dtPolyRef* polys, int count,
                     std::vector<Vec3>& corners);

bool sampleNearest(const NavMeshRuntime& mesh, Vec3 point, float maxDistance, const dtQueryFilter& filter, NavHit& hit);
bool closestEdge(const NavMeshRuntime& mesh, Vec3 point, const dtQueryFilter& filter, NavHit& hit);
bool randomPointAround(const NavMeshRuntime& mesh, Vec3 centre, float radius, const dtQueryFilter& filter,
                       Vec3& result);
// Empty on success, else why the file could not be written.
std::string writeObj(const NavMeshRuntime& mesh, const std::filesystem::path& file);

}  // namespace engine::nav
