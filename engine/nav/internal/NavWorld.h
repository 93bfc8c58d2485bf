#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/nav/Navigation.h"
#include "engine/nav/internal/BakedTiles.h"
#include "engine/nav/internal/NavMeshRuntime.h"

namespace engine {
class NavAgent;
class NavLink;
class NavObstacle;
}  // namespace engine

namespace engine::nav {

// What the navigation service keeps: the registered components, the bake cache and the live mesh.
class NavWorld {
public:
    NavWorld();

    void markGeometryChanged() { geometryDirty_ = true; }
    bool geometryDirty() const { return geometryDirty_; }
    // Bakes when the geometry changed, then applies moved links and obstacles.
    NavMeshRuntime* synced();
    // While the agents step, the mesh stays as synced before them: agents move only themselves.
    void holdSync(bool hold) { holdSync_ = hold; }
    uint64_t version() const { return version_; }
    // Why the last bake left the scene without a mesh; empty while there is one.
    const std::string& whyNoMesh() const { return whyNoMesh_; }
    int bakeCount() const { return bakeCount_; }
    float areaCost(int area) const;
    void setAreaCost(int area, float cost);
    const float* areaCosts() const { return costs_; }

    void addAgent(NavAgent& agent);
    void removeAgent(NavAgent& agent);
    const std::vector<NavAgent*>& agents() const { return agents_; }
    void addLink(NavLink& link);
    void removeLink(NavLink& link);
    void addObstacle(NavObstacle& obstacle);
    void removeObstacle(NavObstacle& obstacle);

private:
    struct LinkRecord {
        NavLink* link = nullptr;
        unsigned id = 0;
    };
    struct ObstacleRecord {
        NavObstacle* obstacle = nullptr;
        CarveShape applied;
        dtObstacleRef ref = 0;
        bool refused = false;  // the mesh had no room for it at its applied place
    };

    void rebuild();
    std::shared_ptr<const BakedTiles> bakeOrReuse();
    std::vector<MeshLink> currentLinks() const;
    void syncLinks();
    void syncObstacles();
    void syncObstacle(ObstacleRecord& record);

    std::vector<NavAgent*> agents_;
    std::vector<LinkRecord> links_;
    std::vector<ObstacleRecord> obstacles_;
    std::map<uint64_t, std::shared_ptr<const BakedTiles>> cache_;
    std::unique_ptr<NavMeshRuntime> mesh_;
    static constexpr int kAreaSlots = 16;
    float costs_[kAreaSlots];
    uint64_t version_ = 0;
    uint64_t seenTileChanges_ = 0;
    unsigned nextLinkId_ = 1;
    std::string whyNoMesh_;
    int bakeCount_ = 0;
    bool geometryDirty_ = true;
    bool holdSync_ = false;
};

}  // namespace engine::nav
