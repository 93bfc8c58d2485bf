#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/nav/Navigation.h"

namespace engine {

class NavAgent;
class NavLink;
class NavObstacle;
namespace nav {
class AgentCrowd;
class AgentMotion;
class NavMeshRuntime;
class NavWorld;
}  // namespace nav

// Keeps the navigation mesh of the loaded scene. It bakes the mesh from the navigation-static
// colliders at the end of the frame they changed in (so right after a scene load) or at the first
// query, reusing an earlier bake of the same geometry and settings (of this run, or of an earlier
// one kept in the data folder). Each frame, after the frame
// steps and routines, it applies moved links and obstacles and then moves the agents, which avoid
// each other (see NavAgent).
class NavigationSystem : public EngineSystem {
public:
    NavigationSystem();
    ~NavigationSystem() override;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    // Bakes again at the next query (after changes the system cannot see, such as a moved
    // static collider or edited settings).
    void markGeometryChanged();
    // Bakes that did the voxel work, not taken from a cache.
    int bakeCount() const;
    // Tiles voxelised, in whole bakes and in the changed tiles of a live mesh (when a static
    // object is switched on or off, only the tiles it lies in are baked again).
    int tilesBaked() const;
    bool hasMesh();
    // Why the scene has no mesh (no static geometry, nothing walkable, settings or a level beyond the
    // bake's limits); empty while it has one.
    std::string whyNoMesh();
    // The cost of walking one metre of an area (1 unless set; the settings component sets them).
    float areaCost(int area) const;
    void setAreaCost(int area, float cost);
    // How far ahead, in seconds, agents look for neighbours they could run into (2 unless set).
    float avoidancePredictionTime() const { return predictionTime_; }
    void setAvoidancePredictionTime(float seconds);

    void animate() override;
    void endFrame() override;
    int order() const override { return -10; }

    // Engine side: the components of this folder register here while enabled.
    void addAgent(NavAgent& agent);
    void removeAgent(NavAgent& agent);
    void addLink(NavLink& link);
    void removeLink(NavLink& link);
    void addObstacle(NavObstacle& obstacle);
    void removeObstacle(NavObstacle& obstacle);
    // The mesh brought up to date with geometry, links and obstacles; nullptr when there is none.
    nav::NavMeshRuntime* syncedMesh();
    // Grows with every change of the mesh's polygons (bake, carve, moved link).
    uint64_t meshVersion() const;

private:
    std::unique_ptr<nav::NavWorld> world_;
    std::unique_ptr<nav::AgentCrowd> crowd_;
    std::vector<nav::AgentMotion*> motions_;  // this frame's, kept so a frame makes no list
    float predictionTime_ = 2.0f;
};

}  // namespace engine
