#pragma once

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourTileCache.h>

#include <vector>

#include "engine/nav/internal/BakeConfig.h"

namespace engine::nav {

// The result of the voxel work of a bake: the tile cache's layers, from which the polygon tiles
// are built (again, whenever obstacles or links change).
struct BakedTiles {
    BakeConfig config;
    dtTileCacheParams cacheParams{};
    dtNavMeshParams meshParams{};
    int tilesX = 0;
    int tilesZ = 0;
    std::vector<std::vector<unsigned char>> layers;  // tile cache data, one blob a layer
};

}  // namespace engine::nav
