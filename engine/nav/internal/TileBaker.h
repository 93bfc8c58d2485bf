#pragma once

#include <memory>

#include "engine/nav/internal/BakedTiles.h"
#include "engine/nav/internal/NavGeometry.h"

namespace engine::nav {

// Voxelises the geometry tile by tile into tile cache layers; nullptr when nothing is walkable.
std::shared_ptr<const BakedTiles> bakeTiles(const NavGeometry& geometry, const BakeConfig& config);

}  // namespace engine::nav
