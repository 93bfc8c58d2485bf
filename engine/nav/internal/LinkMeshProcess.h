#pragma once

#include <recastnavigation/DetourTileCache.h>

#include <vector>

#include "engine/math/Vec3.h"

namespace engine::nav {

// One off-mesh link as the mesh holds it.
struct MeshLink {
    Vec3 start;
    Vec3 end;
    float radius = 1.0f;
    int area = 2;
    bool bidirectional = true;
    unsigned id = 0;

    bool operator==(const MeshLink&) const = default;
};

// Gives each polygon built from the tile cache its area and flags (one flag bit per area) and
// hands every tile the current off-mesh links; Detour keeps those that start in the tile.
// A tile whose polygons (with the links starting in it) would not fit the polygon part of the mesh's ids is
// not built, so that no two polygons ever share an id; such tiles are counted.
class LinkMeshProcess : public dtTileCacheMeshProcess {
public:
    void setLinks(const std::vector<MeshLink>& links);
    const std::vector<MeshLink>& links() const { return links_; }
    void setPolygonLimit(int limit) { polygonLimit_ = limit; }
    int polygonLimit() const { return polygonLimit_; }

    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;

    // The largest polygon count of a tile left unbuilt since the last call; 0 when none was.
    int takeOverfull();

private:
    int linksStartingIn(const float* bmin, const float* bmax) const;

    std::vector<MeshLink> links_;
    int polygonLimit_ = 1 << 16;
    int overfull_ = 0;
    std::vector<float> verts_;
    std::vector<float> radii_;
    std::vector<unsigned short> flags_;
    std::vector<unsigned char> areas_;
    std::vector<unsigned char> directions_;
    std::vector<unsigned int> ids_;
};

}  // namespace engine::nav
