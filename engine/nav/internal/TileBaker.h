#pragma once

#include <memory>
#include <vector>

#include "engine/nav/internal/BakedTiles.h"
#include "engine/nav/internal/NavGeometry.h"

namespace engine::nav {

// Voxelises the geometry tile by tile into tile cache layers; nullptr when nothing is walkable.
std::shared_ptr<const BakedTiles> bakeTiles(const NavGeometry& geometry, const BakeConfig& config);

// The geometry baked on the grid of an earlier bake with the same settings: the tiles whose
// triangles changed are voxelised again (their indexes into `changed`), the others are shared.
// nullptr when the geometry does not fit that grid, or nothing is walkable.
std::shared_ptr<const BakedTiles> rebakeChangedTiles(const NavGeometry& geometry, const BakedTiles& previous,
                                                      std::vector<int>& changed);

}  // namespace engine::nav
