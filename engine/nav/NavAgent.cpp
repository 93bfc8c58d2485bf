/*
 * The component face of a navigating agent: it holds the tuning values and passes movement and
 * path requests to the AgentMotion it owns. Enabling registers the agent with the navigation
 * system, and disabling removes it and makes the motion forget its state. Calls are checked for
 * finite input first and then for a live agent, so requests on a disabled agent do nothing and
 * queries give a default. The public position and the motion's own position differ by baseOffset.
 */
#include "engine/nav/NavAgent.h"

#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/nav/internal/AgentMotion.h"
#include "engine/nav/internal/NavVec.h"

namespace engine {

namespace {

// Shared by the numeric setters: a NaN or infinity is refused under the setter's name and the
// field keeps its old value. Negative values and zero pass.
void assignFinite(float& field, float value, const char* setter) {
    if (!std::isfinite(value)) {
        nav::refuseNonFinite(setter);
        return;
    }
    field = value;
}

}  // namespace

// Binds names to members directly, without going through the setters. The names do not always
// follow the members: isStopped is stopped_.
void NavAgent::describe(ClassBuilder& b) {
    b.field("speed", &NavAgent::speed_);
    b.field("angularSpeed", &NavAgent::angularSpeed_);
    b.field("acceleration", &NavAgent::acceleration_);
    b.field("stoppingDistance", &NavAgent::stoppingDistance_);
    b.field("radius", &NavAgent::radius_);
    b.field("height", &NavAgent::height_);
    b.field("baseOffset", &NavAgent::baseOffset_);
    b.field("areaMask", &NavAgent::areaMask_);
    b.field("updatePosition", &NavAgent::updatePosition);
    b.field("updateRotation", &NavAgent::updateRotation);
    b.field("autoTraverseOffMeshLink", &NavAgent::autoTraverseOffMeshLink);
    b.field("isStopped", &NavAgent::stopped_);
    b.field("avoidancePriority", &NavAgent::avoidancePriority);
    b.field("avoidanceQuality", &NavAgent::avoidanceQuality);
}

// The motion gets a reference to this agent and lives exactly as long as it does, so motion() can
// dereference without a null check.
NavAgent::NavAgent() : motion_(std::make_unique<nav::AgentMotion>(*this)) {}

NavAgent::~NavAgent() {
    // Covers an agent destroyed while still registered. This body runs before the members are
    // destroyed, so motion_ still exists during removeAgent.
    if (registered_) navigation().removeAgent(*this);
}

void NavAgent::onEnabled() {
    navigation().addAgent(*this);
    registered_ = true;
}

void NavAgent::onDisabled() {
    navigation().removeAgent(*this);
    // Cleared so that the destructor does not remove the agent a second time.
    registered_ = false;
    // Comes after removal, when the agent is already out of the navigation system; a later enable
    // starts without the old motion state.
    motion_->forget();
}

bool NavAgent::live() const { return activeAndEnabled(); }

// A const agent can still hand out a mutable motion, because const covers the owning pointer and
// not what it points to.
nav::AgentMotion& NavAgent::motion() const { return *motion_; }

bool NavAgent::setDestination(Vec3 target) {
    // Checked before live(), so a bad target is refused by name even on a disabled agent.
    if (!nav::isFinite(target)) return nav::refuseNonFinite("setDestination");
    return live() && motion().setDestination(target);
}

// Without a path this is the zero vector, which is also a possible destination; hasPath tells the
// two apart.
Vec3 NavAgent::destination() const { return live() && motion().hasPath() ? motion().destination() : Vec3{}; }

void NavAgent::resetPath() {
    if (live()) motion().resetPath();
}

bool NavAgent::hasPath() const { return live() && motion().hasPath(); }

NavPathStatus NavAgent::pathStatus() const { return live() ? motion().status() : NavPathStatus::Invalid; }

NavPath NavAgent::path() const { return live() ? motion().path() : NavPath{}; }

// Measured from a path fetched on each call, so keep the result when it is needed several times in
// a frame.
float NavAgent::remainingDistance() const { return path().length(); }

bool NavAgent::isOnNavMesh() const { return live() && motion().ready(); }

Vec3 NavAgent::nextPosition() const {
    // Until the motion is ready it has no position to offer, so the object's own transform stands
    // in, without baseOffset added.
    if (!live() || !motion().ready()) return transform().position();
    // The motion works without the offset: at height 2 with baseOffset 0.5 this returns height
    // 2.5.
    return motion().position() + Vec3{0.0f, baseOffset_, 0.0f};
}

Vec3 NavAgent::velocity() const { return live() ? motion().velocity() : Vec3{}; }

void NavAgent::move(Vec3 offset) {
    if (!nav::isFinite(offset)) {
        nav::refuseNonFinite("move");
        return;
    }
    if (live()) motion().move(offset);
}

void NavAgent::setNextPosition(Vec3 position) {
    if (!nav::isFinite(position)) {
        nav::refuseNonFinite("setNextPosition");
        return;
    }
    // The reverse of nextPosition: height 2.5 with baseOffset 0.5 goes in as 2, so writing back a
    // value just read does not drift upward.
    if (live()) motion().placeAlongSurface(position - Vec3{0.0f, baseOffset_, 0.0f});
}

bool NavAgent::warp(Vec3 position) {
    if (!nav::isFinite(position)) return nav::refuseNonFinite("warp");
    // True needs both a live agent and a warp that the motion accepts, so check the result before
    // relying on the new place.
    return live() && motion().warp(position);
}

bool NavAgent::isOnOffMeshLink() const { return live() && motion().onLink(); }

// Off a link this is a default crossing; test isOnOffMeshLink to tell it from a real one.
NavLinkCrossing NavAgent::currentOffMeshLink() const { return isOnOffMeshLink() ? motion().link() : NavLinkCrossing{}; }

void NavAgent::completeOffMeshLink() {
    if (live()) motion().completeLink();
}

// These setters only store the value; nothing here notifies the motion or the navigation system of
// a change.
void NavAgent::setSpeed(float value) { assignFinite(speed_, value, "NavAgent speed"); }
void NavAgent::setAngularSpeed(float value) { assignFinite(angularSpeed_, value, "NavAgent angularSpeed"); }
void NavAgent::setAcceleration(float value) { assignFinite(acceleration_, value, "NavAgent acceleration"); }
void NavAgent::setStoppingDistance(float value) { assignFinite(stoppingDistance_, value, "NavAgent stoppingDistance"); }
void NavAgent::setRadius(float value) { assignFinite(radius_, value, "NavAgent radius"); }
void NavAgent::setHeight(float value) { assignFinite(height_, value, "NavAgent height"); }
void NavAgent::setBaseOffset(float value) { assignFinite(baseOffset_, value, "NavAgent baseOffset"); }

}  // namespace engine
