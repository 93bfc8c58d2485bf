// Movement orders, turning, path tests, mesh points and waypoints of the NPC-AI. The agent only
// plans: its own speed is held at 0 and these steps move and turn the body.

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Physics.h"
#include "game/enemies/ai/VigilAI.h"

namespace {

// A squared distance: points less than 0.00001 apart count as the same.
constexpr float kSamePointSquared = 1e-10f;
constexpr float kShortest = 1e-5f;  // a direction shorter than this is none
// The cosine of about 14 degrees, so a creature counts as facing within that angle to either side.
constexpr float kFacing = 0.97f;    // dot product with the forward direction
constexpr float kOnMesh = 0.3f;     // how near a mesh point a point is left as it is
constexpr float kMinCornerRadius = 0.3f;
constexpr float kSmallAgentArrival = 0.6f;
constexpr int kUnreachableOrdersBeforeSearch = 6;
constexpr float kCloseTurnSpeed = 20.0f;
constexpr float kCloseCornerInRadii = 2.2f;
constexpr float kCloseCornerMetres = 2.0f;
constexpr int kPatrolDraws = 8;

float frameTime() { return engine::time().frameTime(); }

bool isFinite(engine::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool samePoint(engine::Vec3 a, engine::Vec3 b) { return engine::lengthSquared(a - b) < kSamePointSquared; }

engine::Vec3 flat(engine::Vec3 v) { return {v.x, 0.0f, v.z}; }

float horizontalDistance(engine::Vec3 a, engine::Vec3 b) { return engine::length(flat(b - a)); }

// Gives the zero vector for a length too small to divide by; the rotating methods test for it and
// leave the body as it is.
engine::Vec3 direction(engine::Vec3 v) {
    const float len = engine::length(v);
    return len > kShortest ? v / len : engine::Vec3{};
}

// The rotation about the vertical axis only.
engine::Quat yawOnly(engine::Quat q) { return engine::normalized(engine::Quat{0.0f, q.y, 0.0f, q.w}); }

engine::Vec3 onUnitSphere() {
    engine::Random& random = engine::randomSource();
    // An even draw of the height together with an even draw of the angle spreads the points evenly
    // over the sphere.
    const float z = 2.0f * random.value() - 1.0f;
    const float angle = 2.0f * std::numbers::pi_v<float> * random.value();
    // The lower bound keeps rounding from handing the root a negative number.
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {ring * std::cos(angle), z, ring * std::sin(angle)};
}

// The cube root spreads the points evenly through the volume: a draw of 0.125 gives radius 0.5,
// and the ball of that radius holds one eighth of the whole.
engine::Vec3 insideUnitSphere() { return onUnitSphere() * std::cbrt(engine::randomSource().value()); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Sizes

float VigilAI::cornerRadius() const {
    const engine::NavAgent* agent = navmeshAgent.get();
    return std::max(agent ? agent->radius() : 0.0f, kMinCornerRadius);
}

float VigilAI::arrivalRadius() const {
    const engine::NavAgent* agent = navmeshAgent.get();
    const float radius = agent ? agent->radius() : 0.0f;
    // Radius 0.2 gives 0.6 and radius 0.5 gives 1.0. At 0.3 both rules give 0.6, so there is no
    // jump between them.
    return radius < kMinCornerRadius ? kSmallAgentArrival : 2.0f * radius;
}

unsigned VigilAI::pathAreas() const { return useOffMeshLinks ? engine::kAllNavAreas : engine::kWalkableOnly; }

engine::NavAgent* VigilAI::liveAgent() const {
    engine::NavAgent* agent = navmeshAgent.get();
    return agent && agent->activeAndEnabled() ? agent : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Movement orders

bool VigilAI::MoveTo(engine::Vec3 location, float moveSpeed, float turnSpeed, const std::string& animName,
                     float animT, const std::string& dir, float closestPointDistance) {
    // Made to be called again every frame while the creature walks. True means arrived; false
    // covers both still on the way and an order that cannot be carried out.
    if (!engine::needForPart(*this, navmeshAgent, "navmeshAgent")) return false;
    engine::NavAgent* agent = liveAgent();
    if (!agent) return false;
    if (!isFinite(location) || !std::isfinite(moveSpeed) || !std::isfinite(turnSpeed)) return false;
    if (agent->speed() > 0.0f) {
        agent->setSpeed(0.0f);
        agent->setAngularSpeed(0.0f);
    }
    if (dir == "front") {
        // Only forward orders are remembered; steps sideways and backwards leave the last one in
        // place.
        lastMoveProperties = {location, moveSpeed, turnSpeed};
        const bool attackingHeldTarget = isAttacking && enemyToAttack;
        // The same order again, with no corners left and the body within arrival distance, is
        // finished without a new path or animation. A creature attacking a held target skips this
        // and goes on through the whole step.
        if (!attackingHeldTarget && samePoint(lastCalculatedPath, location) && cornersQueue.empty() &&
            horizontalDistance(transform().position(), pathCorner) <= arrivalRadius()) {
            movedToLocation = false;
            return true;
        }
    }
    // The path is planned afresh with every order, so corners left from the last one must go.
    cornersQueue.clear();
    if (!IsPathReachable(location, true)) {
        // Without a search distance, or for a sidestep, an unreachable goal is refused outright.
        if (closestPointDistance <= 0.0f || dir != "front") return false;
        // The partial path is walked for a few orders before the nearest reachable point is sought.
        if (++closestPointElapsed >= kUnreachableOrdersBeforeSearch) {
            closestPointElapsed = 0;
            engine::Vec3 nearest;
            if (!ClosestNavMeshPoint(location, closestPointDistance, nearest)) return false;
        }
    }
    // Corner 0 is where the path starts. Of four corners three are queued; GetNextCorner takes the
    // first and two wait.
    for (size_t i = 1; i < path.corners.size(); ++i) cornersQueue.push_back(path.corners[i]);
    GetNextCorner();
    return GoToCorner(animName, animT, moveSpeed, turnSpeed, dir);
}

void VigilAI::GetNextCorner() {
    // With an empty queue the current corner stays the goal.
    if (!cornersQueue.empty()) {
        pathCorner = cornersQueue.front();
        cornersQueue.erase(cornersQueue.begin());
    }
    // So that the agent reaches, and reports, the links along the way.
    if (engine::NavAgent* agent = liveAgent(); agent && !agent->isOnOffMeshLink()) agent->setDestination(pathCorner);
}

// One step along the queue. Whether the creature has arrived is judged before the step, and a
// frame spent on a link or on turning reports false even at the goal.
bool VigilAI::GoToCorner(const std::string& animName, float animT, float moveSpeed, float turnSpeed,
                         const std::string& dir) {
    bool reached = false;
    if (!cornersQueue.empty()) {
        // A body held back by the mesh's edge (beside a doorway's jamb, say) heads for the corner it
        // is near instead of one it cannot walk to.
        if (engine::distance(transform().position(), pathCorner) <= cornerRadius() && !heldByEdge_) GetNextCorner();
    } else {
        // Only the last corner counts as arrival, and height is left out, so a goal slightly above
        // or below the body can still be reached.
        reached = horizontalDistance(transform().position(), pathCorner) <= arrivalRadius();
    }
    // On a link the crossing takes over, and the ordinary step would move the body off it.
    if (IsOnOffMeshLink()) {
        startCrossing(moveSpeed);
        return false;
    }
    // Stopping to turn is held off until timeToAllowTurning after a crossing, and does not apply
    // in attack or on the way to cover.
    if (waypoints.useMovementTurning && offMeshDoneTimePassed >= timeToAllowTurning && state != State::attack &&
        state != State::goingToCover && !MovementTurning()) {
        return false;
    }
    if (useRootMotion) {
        RootMotionMovement(animName, animT, turnSpeed);
    } else {
        NonRootMotionMovement(animName, animT, moveSpeed, turnSpeed, dir);
    }
    return reached;
}

// True when the creature may walk on. A turn once begun is remembered in isturningToCorner and
// goes on over the following frames until TurnTo reports it done.
bool VigilAI::MovementTurning() {
    if (!waypoints.useMovementTurning) {
        isturningToCorner = false;
        return true;
    }
    if (isturningToCorner) {
        if (!TurnTo(pathCorner, GetTurnAnim("left"), GetTurnAnim("right"), waypoints.turningAnimT,
                    waypoints.turnSpeed, waypoints.useTurnAnims)) {
            return false;
        }
        isturningToCorner = false;
    }
    if (IsPathCornerDotProdExtreme(false)) {
        // Only marks the turn; the rotation itself starts with the next call.
        isturningToCorner = true;
        return false;
    }
    return true;
}

bool VigilAI::IsPathCornerDotProdExtreme(bool onCloseDistanceOnly) const {
    if (onCloseDistanceOnly) {
        const engine::NavAgent* agent = navmeshAgent.get();
        // A radius of 0.5 gives 1.1, so 2 metres apply; a radius of 1 gives 2.2.
        const float close = std::max(kCloseCornerInRadii * (agent ? agent->radius() : 0.0f), kCloseCornerMetres);
        const engine::Vec3 here = transform().position();
        // A path is never shorter than the straight line, so a far corner needs no path.
        if (engine::distance(here, pathCorner) > close) return false;
        // The walking distance decides as well, since a corner near in a straight line may lie
        // round a wall.
        if (CalculateCornersDistanceFrom(here, pathCorner) > close) return false;
    }
    const float sensitivity = waypoints.movementTurningSensitivity;
    // At 0.5 a corner more than 60 degrees off the heading calls for a turn; at -1 or below
    // practically none does. The cap matches the angle at which TurnTo stops; a higher threshold
    // would ask for a new turn as soon as one was finished.
    const float threshold = sensitivity < -1.0f ? -1.0f : std::min(sensitivity, kFacing);
    return engine::dot(direction(pathCorner - transform().position()), transform().forward()) < threshold;
}

void VigilAI::MovementRotate(float turnSpeed) {
    const bool attackingHeldTarget = (state == State::attack || state == State::goingToCover) && enemyToAttack;
    // Quickly round onto a last corner close by, instead of circling about it.
    if (!attackingHeldTarget && cornersQueue.empty() && IsPathCornerDotProdExtreme(true)) {
        RotateTo(pathCorner, kCloseTurnSpeed);
    } else {
        RotateTo(pathCorner, turnSpeed);
    }
}

void VigilAI::NonRootMotionMovement(const std::string& animName, float animT, float moveSpeed, float turnSpeed,
                                    const std::string& dir) {
    const engine::Transform& body = transform();
    // Taken before MovementRotate, so the step follows the facing the frame began with. A dir
    // other than the three below means forward.
    engine::Vec3 heading = body.forward();
    if (dir == "backwards") heading = -body.forward();
    if (dir == "left") heading = -body.right();
    if (dir == "right") heading = body.right();
    MovementRotate(turnSpeed);
    if (animManager) animManager->Play(animName, animT);
    // A new movement animation holds the body until it has played for a while.
    if (!animName.empty()) {
        // The frame that changes the animation never moves the body. An empty name skips the hold
        // altogether.
        if (animName != lastAnim) {
            lastAnim = animName;
            return;
        }
        if (!CheckAnimTFinished(animName, animT)) return;
    }
    engine::NavAgent* agent = liveAgent();
    if (!agent) return;
    // The agent must not steer by itself; the body moves only by the offset given below.
    agent->setStopped(true);
    // At speed 3 and a frame of 0.02 seconds the body is asked to move 0.06.
    const engine::Vec3 offset = heading * (moveSpeed * frameTime());
    const engine::Vec3 before = transform().position();
    agent->move(offset);
    constexpr float kHeldShare = 0.5f;
    // Of 0.06 asked for, less than 0.03 covered counts as held. GoToCorner reads this on the next
    // order and then stays with its present corner.
    heldByEdge_ = horizontalDistance(before, transform().position()) < kHeldShare * engine::length(flat(offset));
}

// The animation's own motion carries the body, so no speed is taken and heldByEdge_ is not
// updated.
void VigilAI::RootMotionMovement(const std::string& animName, float animT, float turnSpeed) {
    MovementRotate(turnSpeed);
    if (engine::NavAgent* agent = liveAgent()) agent->setStopped(true);
    if (animManager) animManager->Play(animName, animT);
}

bool VigilAI::CheckAnimTFinished(const std::string& animName, float tTime) {
    // Holds the name of the last animation that has played long enough, so the hold applies once
    // for each change.
    if (animName == lastFinishedAnimT) return true;
    const engine::Animator* animator = engine::needForPart(*this, anim, "anim");
    // Without an animator or controller nothing could ever finish, and the body would be held for
    // good.
    if (!animator || !engine::needForPart(*this, animator->controller, "anim.controller")) return true;
    // During a cross-fade the state being entered is the one that has to play for a while.
    constexpr int kLayer = 0;
    const engine::PlayingState playing =
        animator->isInTransition(kLayer) ? animator->nextState(kLayer) : animator->currentState(kLayer);
    // Normalized time is a share of the clip, so a tTime of 0.3 asks for 15 percent of it.
    if (playing.normalizedTime < tTime * 0.5f) return false;
    lastFinishedAnimT = lastAnim;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Turning

bool VigilAI::facing(engine::Vec3 point) const {
    return engine::dot(transform().forward(), direction(flat(point - transform().position()))) >= kFacing;
}

int VigilAI::AngleDir(engine::Vec3 fwd, engine::Vec3 targetDir, engine::Vec3 up) {
    // Positive when the target lies to the right, negative to the left, and 0 straight ahead or
    // exactly behind.
    const float side = engine::dot(engine::cross(fwd, targetDir), up);
    return side > 0.0f ? 1 : side < 0.0f ? -1 : 0;
}

std::string VigilAI::GetTurnAnim(const std::string& dir) const {
    // Any dir but "right" gives the left animation, and every state but normal uses the alert
    // pair.
    if (state == State::normal) return dir == "right" ? waypoints.rightTurnAnimNormal : waypoints.leftTurnAnimNormal;
    return dir == "right" ? waypoints.rightTurnAnimAlert : waypoints.leftTurnAnimAlert;
}

// Turns a little with each call and has to be called until it returns true. A turnSpeed of 0
// stands for the waypoints' own speed.
bool VigilAI::TurnTo(engine::Vec3 location, const std::string& leftTurnAnim, const std::string& rightTurnAnim,
                     float animT, float turnSpeed, bool playAnims) {
    // Tested first, so a creature that already faces the point starts no turning animation.
    if (facing(location)) return true;
    if (playAnims && animManager) {
        const engine::Vec3 toward = flat(location - transform().position());
        // A point exactly behind has no side and is turned to by the left.
        const bool right = AngleDir(transform().forward(), toward, engine::Vec3::up()) == 1;
        animManager->Play(right ? rightTurnAnim : leftTurnAnim, animT);
    }
    RotateTo(location, turnSpeed == 0.0f ? waypoints.turnSpeed : turnSpeed);
    return false;
}

void VigilAI::RotateTo(engine::Vec3 location, float speed) {
    const engine::Vec3 toward = direction(flat(location - transform().position()));
    if (toward == engine::Vec3{}) return;
    const engine::Quat target = yawOnly(engine::Quat::facing(toward));
    // A share of the remaining angle, so the turn slows towards its end: speed 5 at 0.02 seconds
    // covers a tenth of it, speed 20 two fifths. The cap keeps a long frame from turning past the
    // target.
    const float fraction = std::min(frameTime() * speed, 1.0f);
    // Both ends are reduced to yaw, so any tilt of the body is lost here.
    transform().setRotation(engine::slerp(yawOnly(transform().rotation()), target, fraction));
}

// Unlike TurnTo, it goes on until within a tenth of a degree, and reports the result after this
// frame's rotation. A point straight above or below counts as done.
bool VigilAI::RotateTo2(engine::Vec3 location, float speed) {
    constexpr float kDoneDegrees = 0.1f;
    const engine::Vec3 toward = direction(flat(location - transform().position()));
    if (toward == engine::Vec3{}) return true;
    RotateTo(location, speed);
    return engine::angleBetween(transform().rotation(), yawOnly(engine::Quat::facing(toward))) < kDoneDegrees;
}

// ---------------------------------------------------------------------------------------------
// Paths and mesh points

bool VigilAI::IsPathReachable(engine::Vec3 position, bool addAsLastCalcPath) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // Positive infinity leaves path and isPathReachable as they were, while the other unusable
    // values clear them.
    if (position.x == kInf || position.y == kInf || position.z == kInf) return false;
    if (!isFinite(position)) {
        path.clear();
        isPathReachable = false;
        return false;
    }
    engine::computePath(ValidateYPoint(transform().position()), ValidateYPoint(position), pathAreas(), path);
    // Keeps the position as asked for, not the grounded one, because MoveTo compares it with the
    // next order's location.
    if (addAsLastCalcPath) lastCalculatedPath = position;
    // A partial path counts as unreachable, yet its corners stay in path for MoveTo to walk.
    isPathReachable = path.status == engine::NavPathStatus::Complete;
    return isPathReachable;
}

// A point within 0.3 of the mesh is returned unchanged, not snapped to it. Others drop to the
// ground straight below, and stay as they are when there is none.
engine::Vec3 VigilAI::ValidateYPoint(engine::Vec3 pos) const {
    if (!isFinite(pos) || IsPointOnNavMesh(pos, kOnMesh)) return pos;
    engine::RayHit hit;
    const float unlimited = std::numeric_limits<float>::infinity();
    if (engine::raycast(pos, engine::Vec3::down(), unlimited, hit, static_cast<unsigned>(groundLayers))) return hit.point;
    return pos;
}

std::optional<engine::Vec3> VigilAI::samplePoint(engine::Vec3 point, float range, unsigned areaMask) const {
    if (!isFinite(point) || !std::isfinite(range)) return std::nullopt;
    engine::NavHit hit;
    if (!engine::samplePosition(point, range, areaMask, hit)) return std::nullopt;
    return hit.position;
}

bool VigilAI::ClosestNavMeshPoint(engine::Vec3 center, float range, engine::Vec3& result) {
    result = {};
    // Written this way round so that a range that is not a number is refused too.
    if (!(range > 0.0f)) return false;
    const std::optional<engine::Vec3> nearest = samplePoint(center, range, engine::kAllNavAreas);
    // Replaces path even when the answer is false, but leaves lastCalculatedPath alone, so the
    // goal first asked for is still the one remembered.
    if (!nearest || !IsPathReachable(*nearest, false)) return false;
    result = *nearest;
    return true;
}

float VigilAI::CalculateCornersDistanceFrom(engine::Vec3 beginLocation, engine::Vec3 destination) const {
    if (!isFinite(beginLocation) || !isFinite(destination)) return 0.0f;
    // A path of its own, so that measuring does not overwrite the one the creature is walking.
    engine::NavPath& own = distancePath_;
    engine::computePath(ValidateYPoint(beginLocation), ValidateYPoint(destination), engine::kAllNavAreas, own);
    const std::vector<engine::Vec3>& corners = own.corners;
    // A single corner has no stretch to measure, so the straight distance to it is used.
    if (corners.size() == 1) return engine::distance(beginLocation, corners.front());
    return own.length();
}

bool VigilAI::IsPointOnNavMesh(engine::Vec3 point, float radius) const {
    return samplePoint(point, radius, engine::kAllNavAreas).has_value();
}

engine::Vec3 VigilAI::GetSamplePosition(engine::Vec3 point, float range) const {
    // The origin stands for no mesh point in range; samplePoint keeps the two cases apart.
    return samplePoint(point, range, engine::kAllNavAreas).value_or(engine::Vec3{});
}

bool VigilAI::FindClosestEdge(engine::Vec3 point, engine::Vec3& hitPoint) const {
    hitPoint = {};
    if (!isFinite(point)) return false;
    engine::NavHit hit;
    if (!engine::findClosestEdge(point, engine::kAllNavAreas, hit)) return false;
    hitPoint = hit.position;
    return true;
}

bool VigilAI::IsOnOffMeshLink() const {
    const engine::NavAgent* agent = navmeshAgent.get();
    return agent && agent->isOnOffMeshLink();
}

// ---------------------------------------------------------------------------------------------
// Random points and waypoints

engine::Vec3 VigilAI::RandomNavMeshLocation() {
    const engine::Vec3 here = transform().position();
    const engine::NavAgent* agent = navmeshAgent.get();
    if (!agent) return here;
    const float radius = waypoints.randomizeRadius;
    // A draw that finds no mesh point, or one beside the creature, is drawn again, a few times at most.
    for (int draw = 0; draw < kPatrolDraws; ++draw) {
        // Drawn about StartPosition, not the present place, so patrols do not drift away. The mesh
        // search has the same radius again, so a point may lie up to twice the radius from the
        // start.
        const std::optional<engine::Vec3> candidate =
            samplePoint(StartPosition + insideUnitSphere() * radius, radius, engine::kWalkableOnly);
        // With radius 0.5 the point must be more than 1 metre away, which is also the arrival
        // radius; a nearer one would be reached without a step.
        if (candidate && horizontalDistance(here, *candidate) > 2.0f * agent->radius()) {
            endDestination = *candidate;
            return *candidate;
        }
    }
    // After eight failed draws the creature's own place becomes the destination, so no stale one
    // remains.
    endDestination = here;
    return here;
}

std::optional<engine::Vec3> VigilAI::randomSpherePointOnMesh(engine::Vec3 point, float range, bool divideRange) {
    if (!isFinite(point) || !std::isfinite(range)) return std::nullopt;
    // A range of -1 or below stands for twice the agent's height: 3.6 for a height of 1.8.
    if (range <= -1.0f) {
        const engine::NavAgent* agent = engine::needForPart(*this, navmeshAgent, "navmeshAgent");
        if (!agent) return std::nullopt;
        range = 2.0f * agent->height();
    }
    const engine::Vec3 drawn = onUnitSphere();
    // Only the flat part of a point on a sphere is used, so candidates fall throughout the circle
    // and not just on its rim, at the height of the given point.
    const engine::Vec3 candidate{point.x + range * drawn.x, point.y, point.z + range * drawn.z};
    // divideRange halves the search for mesh around the candidate, not the circle it is drawn
    // from.
    return samplePoint(candidate, divideRange ? range / 2.0f : range, engine::kAllNavAreas);
}

engine::Vec3 VigilAI::RandomSpherePoint(engine::Vec3 point, float range, bool divideRange) {
    return randomSpherePointOnMesh(point, range, divideRange).value_or(engine::Vec3{});
}

engine::Vec3 VigilAI::RandomizePosition(engine::Vec3 targetLocation, float range) const {
    engine::Random& random = engine::randomSource();
    const float a = random.range(0.1f, range);
    const bool negativeX = random.range(0, 2) == 1;
    const bool negativeZ = random.range(0, 2) == 1;
    const float b = random.range(0.1f, range);
    // Each axis is shifted by at least 0.1 to either side, so with range 2 the point lies 0.1 to 2
    // away along both x and z. The centre is the target moved by this creature's forward
    // direction.
    const engine::Vec3 offset{negativeX ? -a : a, 0.0f, negativeZ ? -b : b};
    return ValidateYPoint(targetLocation + transform().forward() + offset);
}

engine::Vec3 VigilAI::NextWayPoint() {
    const std::vector<engine::Vec3>& route = waypoints.waypoints;
    // An empty route gives the origin and leaves the index and endDestination untouched.
    if (route.empty()) return {};
    const int last = static_cast<int>(route.size()) - 1;
    // An index of -1 moves to the first point. With four points, 3 is followed by 0 on a loop and
    // otherwise stays 3, so the last point is given again and again.
    waypointIndex = std::max(waypointIndex + 1, 0);
    if (waypointIndex > last) waypointIndex = waypoints.loop ? 0 : last;
    endDestination = route[static_cast<size_t>(waypointIndex)];
    return endDestination;
}

// True while the creature still has to turn at its waypoint. The entry holds a direction as x and
// z, and a zero entry asks for none.
bool VigilAI::CheckWayPointRotation() const {
    const engine::Vec2 entry = waypoints.RotationAt(waypointIndex);
    if (entry.x == 0.0f && entry.y == 0.0f) return false;
    return engine::dot(direction({entry.x, 0.0f, entry.y}), transform().forward()) < kFacing;
}

// True once the turn is done or none is wanted, the reverse of CheckWayPointRotation.
bool VigilAI::WayPointTurning() {
    const engine::Vec2 entry = waypoints.RotationAt(waypointIndex);
    if (entry.x == 0.0f && entry.y == 0.0f) return true;
    // TurnTo expects a point, so the direction is laid off from the body's own position.
    const engine::Vec3 toward = transform().position() + engine::Vec3{entry.x, 0.0f, entry.y};
    return TurnTo(toward, GetTurnAnim("left"), GetTurnAnim("right"), waypoints.turningAnimT, 0.0f, true);
}
