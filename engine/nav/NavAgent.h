#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/nav/Navigation.h"

namespace engine {

namespace nav {
class AgentMotion;
}  // namespace nav

// The current off-mesh link of an agent.
struct NavLinkCrossing {
    Vec3 start;
    Vec3 end;
    int area = kNavJump;
};

// A navigation agent: plans paths on the mesh and walks them, corner by corner, with
// acceleration, braking before its stopping distance and turning. It moves once a frame, after
// the frame steps and routines. It stands at its object's position minus baseOffset; it takes its
// place on the mesh (within 1 m horizontally, 2 m vertically) when first asked after being enabled,
// and follows its transform when that is moved by other means.
// At an off-mesh link (when it comes within its radius of the link's start) it is on the link: with
// autoTraverseOffMeshLink it crosses in a straight line at its speed; without, it waits (and leaves
// its transform alone) until completeOffMeshLink puts it at the link's end.
// Agents avoid each other. Each frame, the velocity an agent wants (its walk along the path, or the
// sum of that frame's move offsets divided by the frame time) is resolved against its neighbours in
// the navigation step: by avoidanceQuality (0 none, 1 low to 4 high) within the navigation
// service's prediction time, giving way to agents of a smaller avoidancePriority number (0 to 99)
// and to agents that stand. An agent moved by offsets does not walk by itself in that frame, and
// enters a link of its path that the offsets bring it to, stopped or not. Warps, link crossings and
// movements by other means (root motion) are never altered.
// Non-finite arguments are refused with a log line. A disabled agent answers false and does nothing.
class NavAgent : public Component {
public:
    static constexpr const char* kClassName = "NavAgent";
    static void describe(ClassBuilder& b);

    NavAgent();
    ~NavAgent() override;

    void onEnabled() override;
    void onDisabled() override;

    // Plans a path at once; false when the agent or the target is not on the mesh.
    bool setDestination(Vec3 target);
    Vec3 destination() const;  // where the path ends (the nearest reachable point for a partial one)
    void resetPath();
    bool hasPath() const;
    bool pathPending() const { return false; }  // paths are computed at once
    NavPathStatus pathStatus() const;
    NavPath path() const;             // corners from the agent's position
    float remainingDistance() const;  // along the path; 0 without one

    bool isStopped() const { return stopped_; }
    void setStopped(bool stopped) { stopped_ = stopped; }
    bool isOnNavMesh() const;
    Vec3 nextPosition() const;  // the simulated position, base offset included
    Vec3 velocity() const;

    // Moves by the offset along the mesh surface (walls stop it), keeping the path. The move shows at
    // once; the navigation step may then turn it aside for the agent's neighbours.
    void move(Vec3 offset);
    // Puts the simulated position at the point, along the surface (base offset included), keeping
    // the path; not altered by avoidance.
    void setNextPosition(Vec3 position);
    // Places the agent at the mesh point nearest to the position; clears the path.
    bool warp(Vec3 position);

    bool isOnOffMeshLink() const;
    NavLinkCrossing currentOffMeshLink() const;
    void completeOffMeshLink();

    float speed() const { return speed_; }
    void setSpeed(float value);
    float angularSpeed() const { return angularSpeed_; }  // degrees a second
    void setAngularSpeed(float value);
    float acceleration() const { return acceleration_; }
    void setAcceleration(float value);
    float stoppingDistance() const { return stoppingDistance_; }
    void setStoppingDistance(float value);
    float radius() const { return radius_; }
    void setRadius(float value);
    float height() const { return height_; }
    void setHeight(float value);
    float baseOffset() const { return baseOffset_; }
    void setBaseOffset(float value);
    unsigned areaMask() const { return static_cast<unsigned>(areaMask_); }
    void setAreaMask(unsigned mask) { areaMask_ = static_cast<int>(mask); }

    bool updatePosition = true;
    bool updateRotation = true;
    bool autoTraverseOffMeshLink = true;
    int avoidancePriority = 50;
    int avoidanceQuality = 4;

    // Engine side: the simulation, while the agent is enabled on an active object; else nullptr.
    nav::AgentMotion* liveMotion() { return live() ? motion_.get() : nullptr; }

private:
    bool live() const;
    nav::AgentMotion& motion() const;

    float speed_ = 3.5f;
    float angularSpeed_ = 120.0f;
    float acceleration_ = 8.0f;
    float stoppingDistance_ = 0.0f;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float baseOffset_ = 0.0f;
    int areaMask_ = -1;  // every area
    bool stopped_ = false;
    bool registered_ = false;
    std::unique_ptr<nav::AgentMotion> motion_;
};

}  // namespace engine
