/*
 * Keeps the off-mesh links as the parallel arrays Detour reads, and finishes each tile the tile
 * cache builds. setLinks must run before the tiles are built, since process hands out pointers
 * into those arrays. process also turns away a tile with too many polygons and notes its size in
 * overfull_, which takeOverfull reads and clears.
 */
#include "engine/nav/internal/LinkMeshProcess.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>

#include <algorithm>
#include <utility>

namespace engine::nav {

namespace {

// Polygon flags are 16 bits with one bit an area, so 15 is the highest area that has a bit.
constexpr int kMaxArea = 15;

unsigned char meshArea(int area) { return static_cast<unsigned char>(area < 0 || area > kMaxArea ? 0 : area); }

unsigned short flagOf(unsigned char area) { return static_cast<unsigned short>(1u << area); }

}  // namespace

void LinkMeshProcess::setLinks(const std::vector<MeshLink>& links) {
    links_ = links;
    verts_.clear();
    radii_.clear();
    flags_.clear();
    areas_.clear();
    directions_.clear();
    ids_.clear();
    for (const MeshLink& link : links_) {
        verts_.insert(verts_.end(), {link.start.x, link.start.y, link.start.z, link.end.x, link.end.y, link.end.z});
        radii_.push_back(link.radius);
        areas_.push_back(meshArea(link.area));
        // Reads the area just pushed, already brought into range, so flag and area agree: area 2
        // gives flag 4, area 20 becomes 0 and gives flag 1.
        flags_.push_back(flagOf(areas_.back()));
        directions_.push_back(link.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
        ids_.push_back(link.id);
    }
}

int LinkMeshProcess::linksStartingIn(const float* bmin, const float* bmax) const {
    int count = 0;
    for (const MeshLink& link : links_) {
        // Height is ignored and both borders count, so a link starting right on a shared edge is
        // counted in both tiles.
        count += link.start.x >= bmin[0] && link.start.x <= bmax[0] && link.start.z >= bmin[2] && link.start.z <= bmax[2];
    }
    return count;
}

int LinkMeshProcess::takeOverfull() { return std::exchange(overfull_, 0); }

void LinkMeshProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) {
    const int needed = params->polyCount + linksStartingIn(params->bmin, params->bmax);
    if (needed > polygonLimit_) {
        overfull_ = std::max(overfull_, needed);
        params->polyCount = 0;  // Detour then builds nothing here and keeps what the tile held
        return;
    }
    for (int i = 0; i < params->polyCount; ++i) {
        // Layer areas are mesh areas plus one (0 is nothing to walk on).
        const unsigned char area = polyAreas[i] == 0 ? 0 : meshArea(polyAreas[i] - 1);
        polyAreas[i] = area;
        polyFlags[i] = flagOf(area);
    }
    // Detour reads these arrays in place after process returns, so they must not change before the
    // tile is built.
    params->offMeshConVerts = verts_.data();
    params->offMeshConRad = radii_.data();
    params->offMeshConFlags = flags_.data();
    params->offMeshConAreas = areas_.data();
    params->offMeshConDir = directions_.data();
    params->offMeshConUserID = ids_.data();
    params->offMeshConCount = static_cast<int>(links_.size());
}

}  // namespace engine::nav
