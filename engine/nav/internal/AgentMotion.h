#pragma once

#include <recastnavigation/DetourPathCorridor.h>

#include <cstdint>

#include "engine/nav/NavAgent.h"
#include "engine/nav/internal/NavQueries.h"
#include "engine/nav/internal/NavVec.h"

namespace engine::nav {

// The simulation of one agent: its place on the mesh, the corridor of polygons it walks and its
// off-mesh link state.
class AgentMotion {
public:
    explicit AgentMotion(NavAgent& agent);

    // On the current mesh (placed from the transform when needed), following a moved transform.
    bool ready();
    // Forgets place, path and link (the agent was disabled).
    void forget();

    bool setDestination(Vec3 target);
    void resetPath();
    bool warp(Vec3 position);
    void move(Vec3 offset);
    void completeLink();
    void step(float deltaSeconds);

    NavPath path();
    bool hasPath() const { return hasPath_; }
    NavPathStatus status() const { return hasPath_ ? status_ : NavPathStatus::Invalid; }
    Vec3 destination() const { return destination_; }
    Vec3 position() const { return position_; }
    Vec3 velocity() const { return velocity_; }
    bool onLink() const { return onLink_; }
    const NavLinkCrossing& link() const { return link_; }

private:
    struct Corners {
        static constexpr int kMax = 8;
        float points[kMax * 3];
        unsigned char flags[kMax];
        dtPolyRef polys[kMax];
        int count = 0;
        Vec3 at(int i) const { return toVec3(&points[i * 3]); }
    };

    bool meshReady();
    bool placeAt(Vec3 point);
    void followTransform();
    bool plan(Vec3 target);
    void replanOrKeep();
    Corners corners();
    bool linkAhead(dtPolyRef& link, Vec3& start);
    bool enterLinkAtStart();
    void steer(float deltaSeconds);
    void cross(float deltaSeconds);
    void turn(float deltaSeconds);
    void writeTransform();
    Vec3 footOfTransform() const;

    NavAgent& agent_;
    NavMeshRuntime* mesh_ = nullptr;
    uint64_t version_ = 0;
    uint64_t linkVersion_ = 0;
    dtPathCorridor corridor_;
    dtQueryFilter filter_;
    Vec3 position_;
    Vec3 velocity_;
    Vec3 lastWritten_;
    Vec3 requested_;
    Vec3 destination_;
    NavPathStatus status_ = NavPathStatus::Invalid;
    NavLinkCrossing link_;
    bool placed_ = false;
    bool warned_ = false;
    bool hasPath_ = false;
    bool onLink_ = false;
    bool crossing_ = false;
    bool pendingDestination_ = false;
};

}  // namespace engine::nav
