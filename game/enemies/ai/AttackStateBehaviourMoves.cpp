// Strafing about the target, backing off from it and leaving off-mesh links the creature may not
// use, for the melee behaviour.

#include <limits>

#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/enemies/ai/AttackStateBehaviour.h"
#include "game/enemies/ai/VigilAI.h"

namespace VigilAISpace {

namespace {

// Moves the creature around or away from its target while it keeps facing it, and holds it still
// on links it may not use. A strafe passes through two flags: TriggerStrafe picks the side and
// times and raises isStrafeWait, StrafeWaitTimer turns that into isStrafing after the pause, and
// StrafeMovement walks one step a call until time runs out or the way is blocked. A back-off step
// takes over by clearing both flags. The obstacle tests share one hit list, so a result must be
// read before the next query.
constexpr int kStrafePathEvery = 5;     // frames between the path tests of a strafe
constexpr float kStrafeProbe = 0.15f;   // radius of the sweep beside the creature
constexpr size_t kStrafeProbeHits = 7;
constexpr float kSideSight = 0.7f;      // metres beyond the radius the side's sight starts at
constexpr float kSideSightBeyond = 5.0f;
constexpr float kStrafeTurnSpeed = 20.0f;
constexpr float kLeastBackOffSeconds = 1.5f;
constexpr float kBackRayBeyond = 0.3f;  // metres past the body
constexpr float kOffMeshWarpEvery = 1.0f;  // seconds

float frameTime() { return engine::time().frameTime(); }

}  // namespace

// Only an idle creature can begin a strafe; a call at another time cancels the one waiting or
// running.
void AttackStateBehaviour::Strafe() {
    if (idle) {
        TriggerStrafe();
    } else {
        StopStrafe();
    }
}

void AttackStateBehaviour::StopStrafe() {
    endStrafe();
    isStrafeWait = false;
    _strafeWaitTimer = 0.0f;
}

// Drops a strafe left over from before the setting was turned off.
void AttackStateBehaviour::ValidateFlags() {
    if (strafe) return;
    isStrafing = false;
    isStrafeWait = false;
}

// Leaves a pending wait alone, unlike StopStrafe, which clears that as well.
void AttackStateBehaviour::endStrafe() {
    isStrafing = false;
    _strafingTimer = 0.0f;
}

void AttackStateBehaviour::TriggerStrafe() {
    if (isStrafing || isStrafeWait) return;
    engine::Random& random = engine::randomSource();
    // The cast relies on the enum's order: Left is 0 and Right is 1, the values strafeDir uses.
    strafeDir = strafeDirection == StrafeDirection::LeftAndRight ? random.range(0, 2) : static_cast<int>(strafeDirection);
    const bool endless = strafeTime.x == -1.0f && strafeTime.y == -1.0f;
    // The timer can't reach infinity, so an endless strafe stops only when something else ends it.
    // Used as a plain time, -1 would end it on its first step.
    _strafeTime = endless ? std::numeric_limits<float>::infinity() : random.range(strafeTime.x, strafeTime.y);
    _strafeWaitTime = random.range(strafeWaitTime.x, strafeWaitTime.y);
    isStrafeWait = true;
}

void AttackStateBehaviour::StrafeWaitTimer() {
    // Losing idle cancels the wait altogether, so the next strafe has to be triggered anew.
    if (!idle) {
        isStrafeWait = false;
        _strafeWaitTimer = 0.0f;
        return;
    }
    // The pause doesn't count while a leap is playing.
    if (!isStrafeWait || !CheckAnimTFinished()) return;
    playIdle();
    _strafeWaitTimer += frameTime();
    if (_strafeWaitTimer < _strafeWaitTime) return;
    _strafeWaitTimer = 0.0f;
    isStrafing = true;
    isStrafeWait = false;
}

// direction: 1 right, 0 left.
void AttackStateBehaviour::StrafeMovement(int direction) {
    VigilAI& vigilAI = ai();
    const engine::Transform& body = transform();
    const bool right = direction == 1;
    // The tangent of the circle about the target through the creature, on the strafing side: about
    // one unit beside the creature while it faces the target.
    const engine::Vec3 toTarget = vigilAI.enemyColPoint - body.position();
    const engine::Vec3 tangent = engine::cross(toTarget, engine::Vec3::up()) * (right ? -1.0f : 1.0f);
    // Taken off the tangent to leave a short step. With the target 5 units straight ahead, the
    // tangent is 5 long and this is 4 long on the same side, which leaves 1.
    const engine::Vec3 across = body.right() * (vigilAI.distanceToEnemy - 1.0f);
    const engine::Vec3 strafePoint =
        body.position() + engine::Vec3{tangent.x, 0.0f, tangent.z} + (right ? -across : across) + engine::Vec3{0, 0, 0.5f};
    // strafeBlocked may just have switched sides or ended the strafe, so this frame's step, worked
    // out for the old side, is dropped.
    if (strafeBlocked(direction)) return;

    const engine::SceneObject& target = engine::need(*this, vigilAI.enemyToAttack, "enemyToAttack");
    const float radius = engine::need(*this, vigilAI.navmeshAgent, "navmeshAgent").radius();
    const engine::Vec3 eye = vigilAI.vision.visionPosition;
    // Looks from where the strafe is leading, to learn whether the target would still be in sight
    // there. A radius of 0.5 puts this eye 1.2 to the side.
    const engine::Vec3 sideEye =
        body.transformPoint({eye.x + (right ? 1.0f : -1.0f) * (radius + kSideSight), eye.y, eye.z});
    const int sightLayers = vigilAI.vision.hostileAndAlertLayers | vigilAI.vision.layersToDetect;
    if (!vigilAI.CheckTargetVisibleWithRay(target.transform(), sideEye, vigilAI.enemyColPoint - sideEye,
                                           vigilAI.distanceToEnemy + kSideSightBeyond, sightLayers)) {
        StopOrChangeStrafeDirection();
        return;
    }
    isStrafing = true;
    vigilAI.RotateTo(target.transform().position(), kStrafeTurnSpeed);
    // The turn speed is 0 because RotateTo does the turning; otherwise the creature would turn
    // towards its walk and away from the target.
    vigilAI.MoveTo(strafePoint, strafeSpeed, 0.0f, right ? rightStrafeAnim : leftStrafeAnim, strafeAnimT,
                   right ? "right" : "left", 0.0f);
    // Blocked frames return earlier, so only frames that move use up the strafe's time.
    _strafingTimer += frameTime();
    if (_strafingTimer >= _strafeTime) endStrafe();
}

// Every fifth frame the mesh beside the creature, on the others a sweep for obstacles beside it.
bool AttackStateBehaviour::strafeBlocked(int direction) {
    VigilAI& vigilAI = ai();
    const engine::Transform& body = transform();
    const engine::NavAgent& agent = engine::need(*this, vigilAI.navmeshAgent, "navmeshAgent");
    const engine::Vec3 side = direction == 1 ? body.right() : -body.right();
    // A radius of 0.5 and a height of 2 give 2 * 0.5 + 1 = 2 metres.
    const float reach = 2.0f * agent.radius() + agent.height() / 2.0f;
    // The counter climbs from 0 to 5 over five sweeps, and the call after them tests the mesh
    // instead.
    if (strafeCheckPathElapsed >= kStrafePathEvery) {
        strafeCheckPathElapsed = 0;
        // Off the mesh where it stands, neither side would help, so the strafe ends without trying
        // the other.
        if (!vigilAI.IsPointOnNavMesh(vigilAI.ValidateYPoint(body.position()), agent.radius())) {
            endStrafe();
            return true;
        }
        if (!vigilAI.IsPathReachable(vigilAI.ValidateYPoint(body.position() + side * reach), false)) {
            StopOrChangeStrafeDirection();
            return true;
        }
        return false;
    }
    ++strafeCheckPathElapsed;
    const unsigned layers = static_cast<unsigned>(vigilAI.vision.hostileAndAlertLayers | strafeLayersToAvoid |
                                                  vigilAI.vision.layersToDetect);
    const engine::Transform& target = engine::need(*this, vigilAI.enemyToAttack, "enemyToAttack").transform();
    // This is the list roomBehind also fills, so the loop below must not start another query while
    // it reads it.
    std::vector<engine::RayHit>& hits = probeHits_;
    engine::sphereCastAll(body.position() + vigilAI.vision.visionPosition, kStrafeProbe, side, reach, hits, layers);
    if (hits.size() > kStrafeProbeHits) hits.resize(kStrafeProbeHits);
    for (const engine::RayHit& hit : hits) {
        const engine::Transform& struck = hit.collider->transform();
        // The target's colliders may sit above or below its own transform, so both directions are
        // tested; the target itself must not block a strafe around it.
        if (vigilAI.InOwnHierarchy(struck) || struck.isChildOf(target) || target.isChildOf(struck)) continue;
        // A hit without a distance or a contact point marks no obstacle further along the sweep,
        // so it is passed over.
        if (hit.distance == 0.0f || hit.point == engine::Vec3::zero()) continue;
        StopOrChangeStrafeDirection();
        return true;
    }
    return false;
}

// When both sides are allowed, isStrafing stays up and the next step tries the other side. With a
// fixed side, or during a leap, the strafe ends.
void AttackStateBehaviour::StopOrChangeStrafeDirection() {
    if (strafeDirection == StrafeDirection::LeftAndRight && CheckAnimTFinished()) {
        strafeDir = strafeDir == 1 ? 0 : 1;
        playIdle();
        return;
    }
    endStrafe();
}

// A back-off, once begun, lasts at least 1.5 s.
bool AttackStateBehaviour::CheckMoveBackwardsDone() {
    // A pending attack cuts the least time short. A true result leaves isMovingBackwards and the
    // timer as they are.
    if (!isMovingBackwards || ai().isAttacking) return true;
    moveBackwardsTimer += frameTime();
    if (moveBackwardsTimer >= kLeastBackOffSeconds) return true;
    // Run from here so the back-off goes on even if the target is no longer too close.
    MoveBackwards(ai().enemyColPoint);
    return false;
}

void AttackStateBehaviour::MoveBackwards(engine::Vec3 target) {
    VigilAI& vigilAI = ai();
    const engine::Transform& body = transform();
    const engine::NavAgent& agent = engine::need(*this, vigilAI.navmeshAgent, "navmeshAgent");
    // Only x and z of this point are used: the walk point keeps the creature's own height. An
    // agent height of 2 puts it 1.75 behind.
    const engine::Vec3 back = vigilAI.ValidateYPoint(body.position() - body.forward() * (agent.height() - 0.25f));
    const engine::Vec3 walkPoint{back.x, body.position().y, back.z + 0.5f};
    if (!roomBehind(2.0f * agent.radius() + kBackRayBeyond) || !vigilAI.IsPathReachable(walkPoint, false)) {
        IdlePosition();
        return;
    }
    if (isStrafing) {
        // Breaking off a strafe asks for more room than going on backwards: with a distance of 5
        // and a radius of 0.5, about 3.83 metres against 1.3. isStrafing is cleared below, so
        // later steps need only the shorter one.
        const bool farRoom = roomBehind(moveBackwardsDistance / 1.5f + agent.radius());
        const engine::Vec3 farPoint = walkPoint + engine::Vec3{0.0f, 0.0f, moveBackwardsDistance * 0.5f};
        if (!farRoom || !vigilAI.IsPathReachable(farPoint, false)) {
            IdlePosition();
            return;
        }
    }
    vigilAI.RotateTo(target, turnSpeed);
    // Turn speed 0 again, so the creature walks backwards with its face to the target.
    vigilAI.MoveTo(walkPoint, moveBackwardsSpeed, 0.0f, moveBackwardsAnim, moveBackwardsAnimT, "backwards", 0.0f);
    // With idle down, StrafeWaitTimer starts no strafe during the back-off.
    idle = false;
    isMovingBackwards = true;
    isStrafing = false;
    isStrafeWait = false;
}

// Nothing but the creature's own body within that far straight behind its eyes.
bool AttackStateBehaviour::roomBehind(float length) const {
    const VigilAI& vigilAI = ai();
    const engine::Transform& body = transform();
    // The layers of agents it can call are included, so a fellow agent standing behind also stops
    // the back-off.
    const unsigned layers =
        static_cast<unsigned>(vigilAI.vision.layersToDetect | agentLayersToCall | strafeLayersToAvoid);
    engine::raycastAll(body.position() + vigilAI.vision.visionPosition, -body.forward(), length, probeHits_, layers);
    for (const engine::RayHit& hit : probeHits_) {
        if (!vigilAI.InOwnHierarchy(hit.collider->transform())) return false;
    }
    return true;
}

bool AttackStateBehaviour::OffMeshToBypass() const { return !ai().useOffMeshLinks && ai().IsOnOffMeshLink(); }

// Warping to where it stands takes the agent off the link; at most once a second.
void AttackStateBehaviour::OffMeshBehaviour() {
    VigilAI& vigilAI = ai();
    if (!vigilAI.enemyToAttack) {
        NoTarget();
        return;
    }
    // The flag blocks a second warp until a second has passed; the call that lowers it doesn't
    // warp, the next one may. The creature idles throughout.
    if (!offMeshBypassed) {
        engine::need(*this, vigilAI.navmeshAgent, "navmeshAgent").warp(transform().position());
        offMeshBypassed = true;
        offMeshTimer = 0.0f;
    } else {
        offMeshTimer += frameTime();
        if (offMeshTimer >= kOffMeshWarpEvery) offMeshBypassed = false;
    }
    IdlePosition();
}

}  // namespace VigilAISpace
