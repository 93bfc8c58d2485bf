/*
 * Runs the navigation service by passing mesh and registration work to a NavWorld and agent
 * movement to an AgentCrowd. Synced is the gateway to the mesh: queries and animate call it before
 * they use the mesh, and endFrame calls it when geometry is marked dirty. The agent list is
 * rebuilt in animate and read only there.
 */
#include "engine/nav/NavigationSystem.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/internal/AgentCrowd.h"
#include "engine/nav/internal/NavWorld.h"

namespace engine {

NavigationSystem::NavigationSystem()
    : world_(std::make_unique<nav::NavWorld>()), crowd_(std::make_unique<nav::AgentCrowd>()) {}

NavigationSystem::~NavigationSystem() = default;

void NavigationSystem::markGeometryChanged() { world_->markGeometryChanged(); }

int NavigationSystem::bakeCount() const { return world_->bakeCount(); }

int NavigationSystem::tilesBaked() const { return world_->tilesBaked(); }

bool NavigationSystem::hasMesh() { return world_->synced() != nullptr; }

// Syncing comes first, so that the reason describes the latest attempt at a mesh and not an older
// one.
std::string NavigationSystem::whyNoMesh() { return world_->synced() ? std::string() : world_->whyNoMesh(); }

float NavigationSystem::areaCost(int area) const { return world_->areaCost(area); }

void NavigationSystem::setAreaCost(int area, float cost) { world_->setAreaCost(area, cost); }

void NavigationSystem::setAvoidancePredictionTime(float seconds) {
    // The finite test is needed beside the comparison, because NaN compares false with 0 and would
    // pass. A refused value leaves the previous time in force.
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        log().error("setAvoidancePredictionTime: a finite time above 0 is needed");
        return;
    }
    predictionTime_ = seconds;
}

void NavigationSystem::animate() {
    // Without a mesh the crowd is not stepped at all. With one, pending changes are applied here,
    // before the agents move on it.
    if (!world_->synced()) return;
    // The pointers of the last frame may belong to agents that have since gone, so the list is
    // emptied before it is refilled; its capacity stays.
    motions_.clear();
    for (NavAgent* agent : world_->agents()) {
        if (nav::AgentMotion* motion = agent->liveMotion()) motions_.push_back(motion);
    }
    // The hold spans the whole crowd step and must be released on every way out, so an early
    // return added between these calls would leave it on.
    world_->holdSync(true);
    crowd_->step(motions_, time().frameTime(), predictionTime_);
    world_->holdSync(false);
}

void NavigationSystem::endFrame() {
    // The result is dropped, as the call is made for the bake it causes. Frames without dirty
    // geometry skip it.
    if (world_->geometryDirty()) world_->synced();
}

void NavigationSystem::addAgent(NavAgent& agent) { world_->addAgent(agent); }

void NavigationSystem::removeAgent(NavAgent& agent) { world_->removeAgent(agent); }

void NavigationSystem::addLink(NavLink& link) { world_->addLink(link); }

void NavigationSystem::removeLink(NavLink& link) { world_->removeLink(link); }

void NavigationSystem::addObstacle(NavObstacle& obstacle) { world_->addObstacle(obstacle); }

void NavigationSystem::removeObstacle(NavObstacle& obstacle) { world_->removeObstacle(obstacle); }

nav::NavMeshRuntime* NavigationSystem::syncedMesh() { return world_->synced(); }

uint64_t NavigationSystem::meshVersion() const { return world_->version(); }

}  // namespace engine
