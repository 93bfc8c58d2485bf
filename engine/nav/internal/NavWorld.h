#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/PoseChanges.h"
#include "engine/nav/Navigation.h"
#include "engine/nav/internal/BakedTiles.h"
#include "engine/nav/internal/NavGeometry.h"
#include "engine/nav/internal/NavMeshRuntime.h"

namespace engine {
class NavAgent;
class NavLink;
class NavObstacle;
class NavSettings;
}  // namespace engine

namespace engine::nav {

// What the navigation service keeps: the registered components, the bake cache and the live mesh.
// A query builds the links again only after a change of them or a move of their ends, and looks
// again at the obstacles that moved; obstacles' fields are looked at once a frame.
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
    int tilesBaked() const { return tilesBaked_; }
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
        // Its ends as last found, and its fields as last applied.
        PoseWatch start;
        PoseWatch end;
        float radius = 0.0f;
        int area = 0;
        bool bidirectional = false;
    };
    struct ObstacleRecord : PoseWatch {
        NavObstacle* obstacle = nullptr;
        CarveShape applied;
        dtObstacleRef ref = 0;
        bool refused = false;  // the mesh had no room for it at its applied place
    };

    void rebuild();
    // The changed tiles of the live mesh baked again; false when the new geometry needs a whole bake.
    bool rebakeInPlace(const NavGeometry& geometry);
    std::shared_ptr<const BakedTiles> bakeOrReuse(const NavGeometry& geometry, const BakeConfig& config,
                                                  const NavSettings* settings);
    // Whether the link's fields or the transforms of its ends are not those last applied.
    bool linkChanged(LinkRecord& record);
    void currentLinks(std::vector<MeshLink>& links) const;
    void syncLinks();
    void syncObstacle(ObstacleRecord& record);
    void forgetObstacles();

    // Before the records that watch through them.
    PoseChanges movedLinkEnds_;
    PoseChanges movedObstacles_;
    std::vector<NavAgent*> agents_;
    std::vector<std::unique_ptr<LinkRecord>> links_;
    std::vector<std::unique_ptr<ObstacleRecord>> obstacles_;
    std::vector<MeshLink> linksNow_;  // kept for the comparison of each look
    std::map<uint64_t, std::shared_ptr<const BakedTiles>> cache_;
    std::unique_ptr<NavMeshRuntime> mesh_;
    static constexpr int kAreaSlots = 16;
    float costs_[kAreaSlots];
    uint64_t version_ = 0;
    uint64_t seenTileChanges_ = 0;
    unsigned nextLinkId_ = 1;
    std::string whyNoMesh_;
    int bakeCount_ = 0;
    int tilesBaked_ = 0;
    uint64_t lookedAtFrame_ = UINT64_MAX;
    bool geometryDirty_ = true;
    bool linksDirty_ = false;  // a link came or went
    bool holdSync_ = false;
};

}  // namespace engine::nav
