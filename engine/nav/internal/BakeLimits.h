#pragma once

#include <string>

#include "engine/nav/internal/BakeConfig.h"
#include "engine/nav/internal/NavGeometry.h"

namespace engine::nav {

// The bounds every bake is held to, so that no product of settings and level overflows, the polygon ids
// of the navigation library (32 bits) hold every tile and its polygons, and a bake ends in bounded time.
struct BakeLimits {
    static constexpr float kMaxLevelExtent = 2000.0f;  // metres, along x, y and z
    static constexpr float kMinCellSize = 0.05f, kMaxCellSize = 1.0f;
    static constexpr float kMinCellHeight = 0.01f, kMaxCellHeight = 1.0f;
    static constexpr float kMinAgentRadius = 0.05f, kMaxAgentRadius = 5.0f;
    static constexpr float kMinAgentHeight = 0.1f, kMaxAgentHeight = 10.0f;
    static constexpr float kMaxClimb = 10.0f;
    static constexpr float kMaxSlope = 89.0f;  // degrees
    static constexpr int kMinTileSize = 8, kMaxTileSize = 200;  // voxels along a side
    // Tiles of the level's grid. Each holds up to 4 layers, so the mesh has 16,384 tile slots (14 bits of
    // an id), which leaves 8 bits for 256 polygons a tile; fewer tiles leave room for more polygons.
    static constexpr int kMaxTiles = 4096;
    static constexpr int kLayersPerTile = 4;
    static constexpr int kPolygonIdBits = 22;  // tile and polygon bits of an id; the other 10 tell reused tiles apart
    static constexpr int kMaxHeightCells = 8191;  // the library's span heights have 13 bits

    // Why these settings cannot be baked ("\"cellSize\" 0.001 is outside 0.05 to 1 m"); empty when they can.
    static std::string settingsRefusal(const BakeConfig& config);
    // Why this level cannot be baked with these settings (its size, a position that is not finite, its tile
    // count), naming the objects at fault and the settings (as settingsName calls them); empty when it can.
    static std::string levelRefusal(const NavGeometry& geometry, const BakeConfig& config,
                                    const std::string& settingsName);
};

}  // namespace engine::nav
