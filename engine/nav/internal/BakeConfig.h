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

    friend bool operator==(const BakeConfig&, const BakeConfig&) = default;
};

}  // namespace engine::nav
