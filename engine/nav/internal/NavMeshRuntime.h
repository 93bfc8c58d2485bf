#pragma once

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourTileCache.h>
#include <recastnavigation/DetourTileCacheBuilder.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/nav/internal/BakedTiles.h"
#include "engine/nav/internal/LinkMeshProcess.h"
#include "engine/nav/internal/PassThroughCompressor.h"

namespace engine::nav {

// A carving obstacle: an upright box turned by yaw (radians, as Detour turns it), or a cylinder
// standing on its base centre.
struct CarveShape {
    bool box = true;
    Vec3 centre;
    Vec3 halfExtents;
    float yaw = 0.0f;
    float radius = 0.0f;
    float height = 0.0f;
};

// The live navigation mesh: the tile cache made from a bake, the polygon tiles built from it with
// the current links and obstacles, and a query object over them.
class NavMeshRuntime {
public:
    NavMeshRuntime(std::shared_ptr<const BakedTiles> baked, const std::vector<MeshLink>& links);
    ~NavMeshRuntime();
    NavMeshRuntime(const NavMeshRuntime&) = delete;
    NavMeshRuntime& operator=(const NavMeshRuntime&) = delete;

    bool ready() const { return ready_; }
    // Why the mesh is not ready.
    const std::string& failure() const { return failure_; }
    const BakeConfig& config() const { return baked_->config; }
    dtNavMesh& mesh() { return *mesh_; }
    const dtNavMesh& mesh() const { return *mesh_; }
    dtNavMeshQuery& query() const { return *query_; }
    const std::vector<MeshLink>& links() const { return process_.links(); }

    const BakedTiles& baked() const { return *baked_; }
    // Takes a bake on the same grid and puts in the listed tiles of it (tile indexes as there), with
    // their polygons. Obstacles over them must be added again.
    void replaceTiles(std::shared_ptr<const BakedTiles> baked, const std::vector<int>& tiles);

    // Rebuilds the tiles the changed links start or end in.
    void setLinks(const std::vector<MeshLink>& links);
    // 0 when the obstacle cannot be added.
    dtObstacleRef addObstacle(const CarveShape& obstacle);
    void removeObstacle(dtObstacleRef ref);
    // Carves and reopens what obstacle changes asked for.
    void flush();
    // Grows whenever polygon tiles are rebuilt (their polygon references change).
    uint64_t tileChanges() const { return tileChanges_; }

private:
    void rebuildTileAt(Vec3 point);
    // The tile's layers into the tile cache; how many of them did not fit.
    int addLayers(int tile);

    std::shared_ptr<const BakedTiles> baked_;
    dtTileCacheAlloc alloc_;
    PassThroughCompressor compressor_;
    LinkMeshProcess process_;
    dtTileCache* cache_ = nullptr;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    void warnOfOverfullTiles();

    std::string failure_ = "the navigation library could not set the mesh up";
    bool ready_ = false;
    bool obstaclesPending_ = false;
    uint64_t tileChanges_ = 0;
};

}  // namespace engine::nav
