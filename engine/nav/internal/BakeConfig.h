#pragma once

namespace engine::nav {

// The settings a bake depends on (see NavSettings).
struct BakeConfig {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float maxClimb = 0.4f;
    float maxSlope = 45.0f;
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    int tileSize = 48;

    // Tiles along a side of this length (metres), as the grid is laid out: the side's cells rounded to the
    // nearest whole, then whole tiles of them. For lengths and settings within the bake's limits.
    int tilesAlong(float length) const {
        const int cells = static_cast<int>(length / cellSize + 0.5f);
        return (cells + tileSize - 1) / tileSize;
    }

    friend bool operator==(const BakeConfig&, const BakeConfig&) = default;
};

}  // namespace engine::nav
