#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/Vec3.h"

namespace engine {

class NavigationSystem;

// Areas of the navigation mesh. A mask holds one bit per area: 1 << area.
enum NavArea : int { kNavWalkable = 0, kNavNotWalkable = 1, kNavJump = 2 };
inline constexpr int kNavAreaCount = 3;
inline constexpr unsigned kAllNavAreas = 0xFFFFFFFFu;
inline constexpr unsigned kWalkableOnly = 1u << kNavWalkable;

enum class NavPathStatus { Complete, Partial, Invalid };

// A path as corners on the mesh: the start, every turn, each off-mesh link's start and end, the end.
struct NavPath {
    std::vector<Vec3> corners;
    NavPathStatus status = NavPathStatus::Invalid;

    void clear();
    float length() const;  // along the corners
};

struct NavHit {
    Vec3 position;
    Vec3 normal;         // up for a sampled point; for an edge, horizontal, from the wall into the walkable side
    float distance = 0;  // from the query point (horizontal for an edge)
    int area = kNavWalkable;
    bool hit = false;
};

// The navigation service: the mesh baked from the scene's navigation-static colliders.
NavigationSystem& navigation();

// Queries build the mesh when it is out of date. A point is taken onto the mesh within 1 m
// horizontally and 2 m vertically; a path is invalid when its start or end is not. A path is
// partial when its end cannot be reached over the areas of the mask, or when the requested end
// lies farther off the mesh than the agent radius (plus 0.1 m). Non-finite arguments are refused
// with a log line and give false.
bool computePath(Vec3 from, Vec3 to, unsigned areaMask, NavPath& path);
// The mesh point nearest to the point within maxDistance (3-D).
bool samplePosition(Vec3 point, float maxDistance, unsigned areaMask, NavHit& hit);
// The nearest boundary edge of the mesh around the point (taken onto the mesh first).
bool findClosestEdge(Vec3 point, unsigned areaMask, NavHit& hit);
// A random mesh point within radius (horizontally) of the centre, from the engine's random source.
bool randomPoint(Vec3 centre, float radius, unsigned areaMask, Vec3& result);
// Writes the baked polygons as a Wavefront OBJ file, for inspection. Empty on success, else why not: why
// the scene has no mesh ("no navigation mesh: the scene has no navigation-static geometry"), or why the
// file could not be written ("cannot write /tmp/nav.obj: Is a directory").
std::string writeNavMeshObj(const std::filesystem::path& file);

}  // namespace engine
