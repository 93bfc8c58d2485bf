/*
 * Walks one agent over the navigation mesh: a Detour corridor holds the polygons from the agent to
 * its target, and position_ is read back from it after each move along the surface. Calls that
 * need the mesh go through ready or meshReady first, which bring the agent onto the current mesh
 * and plan again when that mesh changed. In a step, beginStep picks a role and a wanted velocity,
 * applyVelocity and displace shift only the simulated position, and endStep writes the transform.
 * While onLink_ is set the corridor already starts beyond the link, and completeLink brings the
 * agent there.
 */
#include "engine/nav/internal/AgentMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/nav/NavigationSystem.h"

namespace engine::nav {

namespace {

constexpr int kCorridorPolys = 256;
constexpr float kArrived = 0.01f;        // metres short of the end that count as there
constexpr float kFollowDistance = 1.0f;  // a transform moved farther is taken onto the mesh anew
// Metres the transform may differ from the last write before it counts as moved from outside.
constexpr float kMoved = 1.0e-4f;
constexpr float kDegrees = 57.29578f;

// Degrees about the vertical axis: 0 along +z and 90 along +x, as x is the first argument of
// atan2.
float yawOf(Vec3 direction) { return std::atan2(direction.x, direction.z) * kDegrees; }

// Makes a turn go the short way: from yaw 170 to -170 the difference is -340, which becomes 20.
float wrapDegrees(float angle) {
    while (angle > 180.0f) angle -= 360.0f;
    while (angle < -180.0f) angle += 360.0f;
    return angle;
}

float lengthAlong(Vec3 from, const Vec3* points, int count) {
    float total = 0.0f;
    for (int i = 0; i < count; ++i) {
        total += distance(from, points[i]);
        from = points[i];
    }
    return total;
}

}  // namespace

AgentMotion::AgentMotion(NavAgent& agent) : agent_(agent) { corridor_.init(kCorridorPolys); }

// The corridor and requested_ keep their old contents; the cleared flags keep them from being
// used. The null mesh_ makes the next meshReady take the mesh anew.
void AgentMotion::forget() {
    placed_ = false;
    warned_ = false;
    hasPath_ = false;
    onLink_ = false;
    crossing_ = false;
    pendingDestination_ = false;
    moved_ = false;
    role_ = StepRole::Absent;
    velocity_ = {};
    mesh_ = nullptr;
}

Vec3 AgentMotion::footOfTransform() const {
    return agent_.transform().position() - Vec3{0.0f, agent_.baseOffset(), 0.0f};
}

// True means that there is a mesh, not that the agent has a place on it; placed_ tells that. An
// agent on a link keeps its corridor through a mesh change, and completeLink sorts it out on
// landing.
bool AgentMotion::meshReady() {
    NavMeshRuntime* mesh = navigation().syncedMesh();
    if (!mesh) {
        mesh_ = nullptr;
        placed_ = false;
        return false;
    }
    // Built again on each call, so a changed area mask takes effect without a new mesh.
    filter_ = areaFilter(agent_.areaMask());
    const uint64_t version = navigation().meshVersion();
    if (mesh == mesh_ && version == version_) return true;
    mesh_ = mesh;
    version_ = version;
    // Polygon references may have changed: take the agent's own point onto the mesh again.
    if (placed_ && !onLink_) {
        const PolyPoint here = nearestPoly(*mesh_, position_, filter_);
        if (here.ref == 0) {
            // Place and path are lost but the mesh is there, hence true; ready then tries once
            // more from the transform.
            placed_ = false;
            hasPath_ = false;
            return true;
        }
        corridor_.reset(here.ref, DtPoint(here.point));
        position_ = here.point;
        writeTransform();
        replanOrKeep();
    }
    return true;
}

void AgentMotion::replanOrKeep() {
    // Plans to the point that was asked for, not to destination_, which is only where the earlier
    // plan ended.
    if (hasPath_ && !plan(requested_)) hasPath_ = false;
}

bool AgentMotion::ready() {
    if (!meshReady()) return false;
    if (!placed_) return placeAt(footOfTransform());
    // With updatePosition off, writeTransform does not keep lastWritten_ current, so the transform
    // has no say in the position.
    if (agent_.updatePosition && !onLink_) followTransform();
    return placed_;
}

bool AgentMotion::placeAt(Vec3 point) {
    const PolyPoint here = nearestPoly(*mesh_, point, filter_);
    if (here.ref == 0) {
        // Given once until forget, since beginStep comes here again in each step while the agent
        // has no place.
        if (!warned_) log().warning(agent_.object().name() + ": navigation agent is not close enough to the mesh");
        warned_ = true;
        return false;
    }
    // A reset corridor holds this one polygon and no way onward, so callers that keep a path must
    // plan again.
    corridor_.reset(here.ref, DtPoint(here.point));
    position_ = here.point;
    placed_ = true;
    writeTransform();
    return true;
}

void AgentMotion::followTransform() {
    const Vec3 foot = footOfTransform();
    if (distance(foot, lastWritten_) <= kMoved) return;
    // A short shift slides along the surface and keeps the path. The mesh border can stop it
    // early, so the transform is then written back to the place reached.
    if (horizontalDistance(foot, position_) <= kFollowDistance) {
        corridor_.movePosition(DtPoint(foot), &mesh_->query(), &filter_);
        position_ = toVec3(corridor_.getPos());
        writeTransform();
        return;
    }
    // Cleared first, so that a failed placement leaves the agent without a place instead of at the
    // old one.
    placed_ = false;
    if (placeAt(foot)) replanOrKeep();
}

void AgentMotion::writeTransform() {
    if (!agent_.updatePosition) return;
    Transform& transform = agent_.transform();
    transform.setPosition(position_ + Vec3{0.0f, agent_.baseOffset(), 0.0f});
    // Read back instead of taken from position_, so that rounding in the transform does not look
    // like an outside move to followTransform.
    lastWritten_ = footOfTransform();
}

bool AgentMotion::plan(Vec3 target) {
    PolyPath& path = planned_;
    planPath(*mesh_, {corridor_.getFirstPoly(), position_}, target, filter_, path);
    // Returns before the corridor is touched: the old path is still whole, and the caller decides
    // whether to drop it.
    if (path.status == NavPathStatus::Invalid) return false;
    // This sets polygons and target but not the corridor's position, so the plan has to start at
    // the corridor's first polygon.
    corridor_.setCorridor(DtPoint(path.end), path.polys.data(), static_cast<int>(path.polys.size()));
    hasPath_ = true;
    status_ = path.status;
    destination_ = path.end;
    return true;
}

bool AgentMotion::setDestination(Vec3 target) {
    if (!ready()) return false;
    requested_ = target;
    // Planning from the middle of a link has no polygon to start from, so the target waits for
    // completeLink. True here means only that it was accepted.
    if (onLink_) {
        pendingDestination_ = true;
        return true;
    }
    if (plan(target)) return true;
    resetPath();
    return false;
}

void AgentMotion::resetPath() {
    hasPath_ = false;
    pendingDestination_ = false;
    velocity_ = {};
    // On a link the corridor is kept, because its first polygon is where the agent will land.
    if (placed_ && !onLink_) corridor_.reset(corridor_.getFirstPoly(), DtPoint(position_));
}

bool AgentMotion::warp(Vec3 position) {
    if (!meshReady()) return false;
    const PolyPoint here = nearestPoly(*mesh_, position, filter_);
    // Tested before anything is reset, so a point too far from the mesh costs the agent neither
    // place nor path.
    if (here.ref == 0) return false;
    onLink_ = false;
    crossing_ = false;
    hasPath_ = false;
    pendingDestination_ = false;
    moved_ = false;  // a warp is never altered by avoidance
    velocity_ = {};
    corridor_.reset(here.ref, DtPoint(here.point));
    position_ = here.point;
    placed_ = true;
    writeTransform();
    return true;
}

void AgentMotion::move(Vec3 offset) {
    if (!ready() || onLink_) return;
    // The first move of a frame records the start; later ones only add to the sum that beginStep
    // turns into a velocity.
    if (!moved_) {
        moved_ = true;
        moveStart_ = position_;
        moveOffset_ = {};
    }
    moveOffset_ += offset;
    corridor_.movePosition(DtPoint(position_ + offset), &mesh_->query(), &filter_);
    position_ = toVec3(corridor_.getPos());
    writeTransform();
}

void AgentMotion::placeAlongSurface(Vec3 point) {
    if (!ready() || onLink_) return;
    // Leaves moved_ alone, so this shift is not taken for an explicit move that applyVelocity
    // could replace.
    corridor_.movePosition(DtPoint(point), &mesh_->query(), &filter_);
    position_ = toVec3(corridor_.getPos());
    writeTransform();
}

void AgentMotion::completeLink() {
    if (!onLink_) return;
    onLink_ = false;
    crossing_ = false;
    moved_ = false;
    velocity_ = {};
    position_ = link_.end;
    writeTransform();
    if (!meshReady()) return;
    // The corridor beyond the link is stale when the mesh changed during the crossing.
    if (version_ != linkVersion_ || !mesh_->mesh().isValidPolyRef(corridor_.getFirstPoly())) {
        placed_ = false;
        if (placeAt(link_.end)) replanOrKeep();
    }
    // Planned only now that the corridor starts under the agent again.
    if (pendingDestination_) {
        pendingDestination_ = false;
        if (!plan(requested_)) hasPath_ = false;
    }
}

AgentMotion::Corners AgentMotion::corners() {
    Corners c;
    // Detour ends the list at the first off-mesh link, so a link can only be the last corner. A
    // path with more than kMax corners shows only its beginning.
    c.count = corridor_.findCorners(c.points, c.flags, c.polys, Corners::kMax, &mesh_->query(), &filter_);
    return c;
}

// The off-mesh link the corridor reaches next, with where it starts: the last corner when it is
// one, or the corridor's second polygon when the agent already stands on the link's start (the
// corners then leave the start out, as too close to count).
bool AgentMotion::linkAhead(dtPolyRef& link, Vec3& start) {
    const Corners c = corners();
    if (c.count > 0 && (c.flags[c.count - 1] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) != 0) {
        link = c.polys[c.count - 1];
        start = c.at(c.count - 1);
        return true;
    }
    if (corridor_.getPathCount() < 2) return false;
    const dtPolyRef next = corridor_.getPath()[1];
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh_->mesh().getTileAndPolyByRef(next, &tile, &poly)) ||
        poly->getType() != DT_POLYTYPE_OFFMESH_CONNECTION) {
        return false;
    }
    float from[3], to[3];
    // The polygon the agent comes from decides which end is the start, as a link can be walked
    // both ways.
    if (dtStatusFailed(mesh_->mesh().getOffMeshConnectionPolyEndPoints(corridor_.getFirstPoly(), next, from, to))) {
        return false;
    }
    link = next;
    start = toVec3(from);
    return true;
}

bool AgentMotion::enterLinkAtStart() {
    dtPolyRef linkPoly = 0;
    Vec3 start;
    if (!linkAhead(linkPoly, start)) return false;
    // The floor of 5 cm lets a very thin agent enter too.
    if (horizontalDistance(position_, start) > std::max(agent_.radius(), 0.05f)) return false;
    // Keeps out a link that starts on another storey right above or below the agent.
    if (std::fabs(start.y - position_.y) > agent_.height()) return false;
    dtPolyRef ends[2];
    float from[3], to[3];
    // Takes the polygons up to and including the link off the corridor, which from here on starts
    // at the landing polygon.
    if (!corridor_.moveOverOffmeshConnection(linkPoly, ends, from, to, &mesh_->query())) return false;
    unsigned char area = 0;
    mesh_->mesh().getPolyArea(linkPoly, &area);
    link_ = {toVec3(from), toVec3(to), area};
    onLink_ = true;
    // meshReady moves version_ on during a crossing but leaves the corridor as it is, so
    // completeLink needs the version at entry to see that it is stale.
    linkVersion_ = version_;
    // Without automatic crossing the agent holds its place on the link until completeLink or a
    // warp.
    crossing_ = agent_.autoTraverseOffMeshLink;
    velocity_ = {};
    return true;
}

void AgentMotion::beginStep(float deltaSeconds) {
    role_ = StepRole::Absent;
    desired_ = {};
    if (!ready()) {
        velocity_ = {};
        moved_ = false;
        return;
    }
    if (onLink_) {
        moved_ = false;
        // A stopped agent holds still on a link; it goes on from there once it is let go.
        if (crossing_ && !agent_.isStopped()) cross(deltaSeconds);
        return;
    }
    // Explicit moves take the place of the agent's own walk in this frame, stopped or not.
    if (moved_) {
        role_ = StepRole::Moved;
        // The asked offsets count, not the way made: two moves of 0.1 m in a frame of 0.02 s want
        // 10 m/s.
        if (deltaSeconds > 0.0f) desired_ = horizontal(moveOffset_) / deltaSeconds;
        return;
    }
    role_ = StepRole::Still;
    // A stopped agent neither steers nor enters a link by itself.
    if (agent_.isStopped() || !hasPath_) {
        velocity_ = {};
        return;
    }
    if (enterLinkAtStart()) {
        role_ = StepRole::Absent;
        return;
    }
    // The path is kept, so the walk goes on once there is speed and time again. Steering thus has
    // a positive time step, by which steer divides.
    if (agent_.speed() <= 0.0f || deltaSeconds <= 0.0f) {
        velocity_ = {};
        return;
    }
    role_ = StepRole::Steering;
    planSteering();
    desired_ = steering_.desired;
}

void AgentMotion::applyVelocity(float deltaSeconds, Vec3 velocity) {
    if (role_ == StepRole::Steering) {
        steer(deltaSeconds, velocity);
        return;
    }
    if (role_ != StepRole::Moved || deltaSeconds <= 0.0f) return;
    constexpr float kSameVelocity = 1.0e-6f;
    // If avoidance changed nothing, the place the moves led to stands. Otherwise the target is
    // measured from moveStart_, so the resolved velocity replaces the offsets instead of adding to
    // them. The limit is a squared length: 1 mm/s.
    if (lengthSquared(velocity - desired_) > kSameVelocity) {
        corridor_.movePosition(DtPoint(moveStart_ + velocity * deltaSeconds), &mesh_->query(), &filter_);
        position_ = toVec3(corridor_.getPos());
    }
}

void AgentMotion::displace(Vec3 offset) {
    // A push after steer does not enter a walking agent's velocity, while endStep measures a moved
    // agent's velocity with the push included.
    corridor_.movePosition(DtPoint(position_ + offset), &mesh_->query(), &filter_);
    position_ = toVec3(corridor_.getPos());
}

void AgentMotion::endStep(float deltaSeconds) {
    if (role_ == StepRole::Steering) {
        turn(deltaSeconds);
        writeTransform();
        // A link reached by this step's walk is entered at once, not a step later.
        enterLinkAtStart();
    } else if (role_ == StepRole::Moved) {
        moved_ = false;
        if (deltaSeconds > 0.0f) velocity_ = (position_ - moveStart_) / deltaSeconds;
        writeTransform();
        // The moves may have brought it to a link of its path.
        if (hasPath_) enterLinkAtStart();
    }
}

void AgentMotion::planSteering() {
    // The fresh value says arrived with no wanted velocity, which the early returns below rely on.
    steering_ = Steering{};
    const Corners c = corners();
    if (c.count == 0) return;
    Vec3 points[Corners::kMax];
    for (int i = 0; i < c.count; ++i) points[i] = c.at(i);
    const int last = c.count - 1;
    // False when the last corner is a link's start or just the last one that fitted the list; the
    // agent then neither brakes nor stops there.
    steering_.endInSight =
        (c.flags[last] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) == 0 && (c.flags[last] & DT_STRAIGHTPATH_END) != 0;
    steering_.toEnd = lengthAlong(position_, points, c.count);
    const float stopping = agent_.stoppingDistance();
    if (steering_.endInSight && steering_.toEnd <= std::max(stopping, kArrived)) return;
    steering_.arrived = false;
    float wanted = agent_.speed();
    const float acceleration = agent_.acceleration();
    if (steering_.endInSight && acceleration > 0.0f) {
        // The highest speed that can still be braked to zero in the distance left: with
        // acceleration 8 and 1 m to go, sqrt(2 * 8 * 1) = 4 m/s.
        wanted = std::min(wanted, std::sqrt(2.0f * acceleration * std::max(steering_.toEnd - stopping, 0.0f)));
    }
    steering_.desired = normalized(horizontal(points[0] - position_)) * wanted;
}

void AgentMotion::steer(float deltaSeconds, Vec3 wanted) {
    if (steering_.arrived) {
        velocity_ = {};
        return;
    }
    const float acceleration = agent_.acceleration();
    Vec3 v = horizontal(velocity_);
    // Acceleration bounds the change per step: 8 m/s2 over 0.05 s allows 0.4 m/s. Zero or less
    // means the wanted velocity applies at once.
    v = acceleration > 0.0f ? moveToward(v, wanted, acceleration * deltaSeconds) : wanted;
    float stepLength = length(v) * deltaSeconds;
    // Keeps a long step from carrying the agent past its end.
    if (steering_.endInSight) stepLength = std::min(stepLength, steering_.toEnd);
    const Vec3 before = position_;
    corridor_.movePosition(DtPoint(position_ + normalized(v) * stepLength), &mesh_->query(), &filter_);
    position_ = toVec3(corridor_.getPos());
    // Taken from the way really made, so an agent held by a wall loses its speed and accelerates
    // anew from there.
    velocity_ = (position_ - before) / deltaSeconds;
}

void AgentMotion::cross(float deltaSeconds) {
    const float speed = std::max(agent_.speed(), 0.0f);
    // A straight line between the link's ends, without the corridor, as there is no surface to
    // follow.
    position_ = moveToward(position_, link_.end, speed * deltaSeconds);
    velocity_ = speed > 0.0f ? normalized(link_.end - position_) * speed : Vec3{};
    writeTransform();
    if (distance(position_, link_.end) <= kArrived) completeLink();
}

void AgentMotion::turn(float deltaSeconds) {
    const Vec3 heading = horizontal(velocity_);
    if (!agent_.updateRotation || length(heading) < 1.0e-3f) return;
    Transform& transform = agent_.transform();
    const float current = yawOf(transform.forward());
    const float change = wrapDegrees(yawOf(heading) - current);
    // At 120 degrees per second and 0.05 s the turn is at most 6 degrees. A negative speed counts
    // as 0, since clamp needs its low bound not above its high one.
    const float limit = std::max(agent_.angularSpeed(), 0.0f) * deltaSeconds;
    transform.setRotation(Quat::fromEuler(Vec3{0.0f, current + std::clamp(change, -limit, limit), 0.0f}));
}

NavPath AgentMotion::path() {
    NavPath result;
    if (!meshReady() || !placed_ || !hasPath_) return result;
    result.status = status_;
    // The corridor begins at the landing point here, so the agent's own position goes in front of
    // it.
    if (onLink_) result.corners.push_back(position_);
    straightCorners(*mesh_, toVec3(corridor_.getPos()), toVec3(corridor_.getTarget()), corridor_.getPath(),
                    corridor_.getPathCount(), result.corners);
    return result;
}

}  // namespace engine::nav
