#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {

// How the scene's navigation mesh is baked: the agent it is made for and the voxel sizes. The
// first enabled one of the scene counts; without one the defaults below do. Changes count from
// the next bake (see NavigationSystem::markGeometryChanged).
class NavSettings : public Component {
public:
    static constexpr const char* kClassName = "NavSettings";
    static void describe(ClassBuilder& b);

    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float maxClimb = 0.4f;                              // highest step walked up, metres
    float maxSlope = 45.0f;                             // steepest walkable slope, degrees
    float cellSize = 0.2f;                              // voxel width
    float cellHeight = 0.1f;                            // voxel height
    int tileSize = 48;                                  // voxels along a tile's side
    std::vector<float> areaCosts = {1.0f, 1.0f, 2.0f};  // per area: walkable, not walkable, jump

    void onEnabled() override;
    void onDisabled() override;
};

}  // namespace engine
