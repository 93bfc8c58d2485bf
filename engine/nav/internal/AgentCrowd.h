#pragma once

#include <recastnavigation/DetourObstacleAvoidance.h>

#include <vector>

#include "engine/nav/internal/AgentMotion.h"

namespace engine::nav {

// Steps the agents of one frame together, so that they avoid each other. Each agent that walks its
// path or was moved by explicit offsets wants a velocity; that velocity is resolved against its
// neighbours (by sampling velocities that keep clear of them within the prediction time, at the
// agent's quality), and agents that still overlap are pushed apart. An agent gives way to
// neighbours of a smaller priority number and to those that stand; equals share the way. Agents
// on links, warped ones and those moved by other means (root motion) are never altered.
class AgentCrowd {
public:
    AgentCrowd();
    ~AgentCrowd();
    AgentCrowd(const AgentCrowd&) = delete;
    AgentCrowd& operator=(const AgentCrowd&) = delete;

    void step(const std::vector<AgentMotion*>& agents, float deltaSeconds, float predictionSeconds);

private:
    struct Member {
        AgentMotion* motion = nullptr;
        Vec3 origin;    // where its velocity applies from
        Vec3 velocity;  // last step's
        Vec3 desired;
        float radius = 0.0f;
        float height = 0.0f;
        int priority = 0;
        int quality = 0;
        bool movable = false;  // walks or was moved, and avoids
    };

    void gather(const std::vector<AgentMotion*>& agents);
    Vec3 resolve(const Member& self, float predictionSeconds);
    bool avoids(const Member& self, const Member& other) const;
    void separate();
    float giveWayShare(const Member& self, const Member& other) const;

    std::vector<Member> members_;
    dtObstacleAvoidanceQuery* query_ = nullptr;
};

}  // namespace engine::nav
