#pragma once

#include <recastnavigation/DetourPathCorridor.h>

#include <cstdint>

#include "engine/nav/NavAgent.h"
#include "engine/nav/internal/NavQueries.h"
#include "engine/nav/internal/NavVec.h"

namespace engine::nav {

// What an agent does in one navigation step, as the avoidance between agents sees it.
enum class StepRole {
    Absent,    // off the mesh or on a link: neither avoided nor avoiding
    Still,     // stands (stopped, arrived, no path, or moved by other means): avoided, never moved
    Steering,  // walks its path by itself
    Moved,     // was moved by explicit offsets this frame
};

// The simulation of one agent: its place on the mesh, the corridor of polygons it walks and its
// off-mesh link state. A navigation step runs in three parts, so that the velocities of all agents
// can be resolved against each other between the first and the second: beginStep, then
// applyVelocity and displace, then endStep.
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
    // Puts the simulated position at the point, along the surface, keeping the path.
    void placeAlongSurface(Vec3 point);
    void completeLink();

    // Decides the role of this step and the velocity the agent wants.
    void beginStep(float deltaSeconds);
    // Walks (steering) or corrects this frame's explicit moves (moved) by the resolved velocity.
    void applyVelocity(float deltaSeconds, Vec3 velocity);
    // Pushes the agent along the surface, out of a neighbour.
    void displace(Vec3 offset);
    // Turning, the transform and links entered at the end of the step.
    void endStep(float deltaSeconds);

    StepRole role() const { return role_; }
    Vec3 desiredVelocity() const { return desired_; }
    // Where the step's velocity applies from: before this frame's explicit moves.
    Vec3 stepOrigin() const { return role_ == StepRole::Moved ? moveStart_ : position_; }
    const NavAgent& agent() const { return agent_; }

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
    void planSteering();
    void steer(float deltaSeconds, Vec3 wanted);
    void cross(float deltaSeconds);
    void turn(float deltaSeconds);
    void writeTransform();
    Vec3 footOfTransform() const;

    NavAgent& agent_;
    NavMeshRuntime* mesh_ = nullptr;
    uint64_t version_ = 0;
    uint64_t linkVersion_ = 0;
    dtPathCorridor corridor_;
    PolyPath planned_;  // the last plan, kept so planning makes no list
    dtQueryFilter filter_;
    Vec3 position_;
    Vec3 velocity_;
    Vec3 lastWritten_;
    Vec3 requested_;
    Vec3 destination_;
    NavPathStatus status_ = NavPathStatus::Invalid;
    NavLinkCrossing link_;
    // The walk of this step, from planSteering.
    struct Steering {
        Vec3 desired;
        float toEnd = 0.0f;
        bool endInSight = false;
        bool arrived = true;
    } steering_;
    StepRole role_ = StepRole::Absent;
    Vec3 desired_;
    Vec3 moveStart_;   // where this frame's explicit moves began
    Vec3 moveOffset_;  // their sum
    bool moved_ = false;
    bool placed_ = false;
    bool warned_ = false;
    bool hasPath_ = false;
    bool onLink_ = false;
    bool crossing_ = false;
    bool pendingDestination_ = false;
};

}  // namespace engine::nav
