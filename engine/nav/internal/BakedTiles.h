#pragma once

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourTileCache.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/nav/internal/BakeConfig.h"

namespace engine::nav {

// The result of the voxel work of a bake: the tile cache's layers, from which the polygon tiles
// are built (again, whenever obstacles or links change), tile by tile with what each was made from.
struct BakedTiles {
    // One tile's layers, tile cache data, one blob a layer.
    using Layers = std::vector<std::vector<unsigned char>>;

    BakeConfig config;
    dtTileCacheParams cacheParams{};
    dtNavMeshParams meshParams{};
    // The box the grid of tiles covers.
    float gridMin[3] = {};
    float gridMax[3] = {};
    int tilesX = 0;
    int tilesZ = 0;
    // By tile (tz * tilesX + tx): its layers (null when it has none, shared between bakes that
    // agree on it), and the hash of the triangles it was made from.
    std::vector<std::shared_ptr<const Layers>> tiles;
    std::vector<uint64_t> tileHashes;

    bool empty() const;
};

}  // namespace engine::nav
