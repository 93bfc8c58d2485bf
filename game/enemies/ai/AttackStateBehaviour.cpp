/*
 * Runs a creature's fight frame by frame: it equips, turns, chases, backs off, strafes, attacks
 * and calls others to help. Each frame goes through the timers and then, with a target, through
 * Engage, which refreshes reachability, picks the distances and hands over to the reachable or the
 * unreachable behaviour. Those two choose between MoveToTarget, MoveBackwards, IdlePosition and
 * Attack. The permission to attack is isAttacking on the VigilAI, while startAttackTimer here
 * means that an attack is actually playing. Attack sets the latter, and AttackTimer clears both
 * once the duration has run out. The idle flag ties the parts together: it gives the chase its
 * hysteresis and lets strafing go on.
 */
#include "game/enemies/ai/AttackStateBehaviour.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/Animator.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/enemies/ai/AlertStateBehaviour.h"
#include "game/enemies/ai/AudioScriptable.h"
#include "game/enemies/ai/VigilAI.h"
#include "game/enemies/ai/VigilAIEnemyManager.h"

namespace VigilAISpace {

namespace {

constexpr float kRayReachBeyond = 5.0f;    // metres past the target
constexpr float kLeapDone = 0.99f;         // normalized time at which the leap has played out
constexpr float kHysteresis = 2.0f;        // of the mixed squared and plain stand-off test
constexpr float kBackOffSlack = 0.3f;      // squared metres
constexpr size_t kMostCalled = 20;         // colliders looked at per call to others
constexpr float kCallRayBeyond = 3.0f;     // metres past the called agent
constexpr float kDistanceAttackerReach = 5.0f;  // metres: nearer, the close attacks
constexpr float kFarAttackDistance = 8.0f;
constexpr float kNearAttackDistance = 1.5f;
constexpr float kAttackTurnSeconds = 0.1f;  // the turn to where the target stood

float frameTime() { return engine::time().frameTime(); }

// Height is dropped so that only the heading counts. A vector with almost no horizontal part gives
// zero instead of being normalized, as when the target is straight overhead.
engine::Vec3 flatDirection(engine::Vec3 v) {
    const engine::Vec3 flat{v.x, 0.0f, v.z};
    return engine::length(flat) > 1e-5f ? engine::normalized(flat) : engine::Vec3{};
}

}  // namespace

void AttackStateBehaviour::Attacks::describeRecord(engine::RecordFields<Attacks>& f) {
    f.field("attackAnim", &Attacks::attackAnim);
    f.field("attackDuration", &Attacks::attackDuration);
    f.field("animT", &Attacks::animT);
    f.field("useAudio", &Attacks::useAudio);
    f.field("audioIndex", &Attacks::audioIndex);
}

void AttackStateBehaviour::describe(engine::ClassBuilder& b) {
    StateBehaviour::describe(b);
    using A = AttackStateBehaviour;
    b.field("moveSpeed", &A::moveSpeed);
    b.field("turnSpeed", &A::turnSpeed);
    b.field("idleAnim", &A::idleAnim);
    b.field("moveAnim", &A::moveAnim);
    b.field("idleMoveT", &A::idleMoveT);
    b.field("equipWeapon", &A::equipWeapon);
    b.field("equipAnim", &A::equipAnim);
    b.field("unEquipAnim", &A::unEquipAnim);
    b.field("equipDuration", &A::equipDuration);
    b.field("equipAnimT", &A::equipAnimT);
    b.field("unEquipDuration", &A::unEquipDuration);
    b.field("onEquipEvent", &A::onEquipEvent);
    b.field("onUnEquipEvent", &A::onUnEquipEvent);
    b.field("ranged", &A::ranged);
    b.field("distanceFromEnemy", &A::distanceFromEnemy);
    b.field("attackDistance", &A::attackDistance);
    b.field("layersCheckOnAttacking", &A::layersCheckOnAttacking);
    b.field("attacks", &A::attacks);
    b.field("attackEvent", &A::attackEvent);
    b.field("attackInIntervals", &A::attackInIntervals);
    b.field("attackInIntervalsTime", &A::attackInIntervalsTime);
    b.field("callOthers", &A::callOthers);
    b.field("callRadius", &A::callRadius);
    b.field("showCallRadius", &A::showCallRadius);
    b.field("agentLayersToCall", &A::agentLayersToCall);
    b.field("callPassesColliders", &A::callPassesColliders);
    b.field("callOthersTime", &A::callOthersTime);
    b.field("receiveCallFromOthers", &A::receiveCallFromOthers);
    b.field("moveBackwards", &A::moveBackwards);
    b.field("moveBackwardsDistance", &A::moveBackwardsDistance);
    b.field("moveBackwardsSpeed", &A::moveBackwardsSpeed);
    b.field("moveBackwardsAnim", &A::moveBackwardsAnim);
    b.field("moveBackwardsAnimT", &A::moveBackwardsAnimT);
    b.field("turnToTarget", &A::turnToTarget);
    b.field("turnSensitivity", &A::turnSensitivity);
    b.field("useTurnAnims", &A::useTurnAnims);
    b.field("strafe", &A::strafe);
    b.field("strafeDirection", &A::strafeDirection);
    b.field("strafeSpeed", &A::strafeSpeed);
    b.field("strafeTime", &A::strafeTime);
    b.field("strafeWaitTime", &A::strafeWaitTime);
    b.field("leftStrafeAnim", &A::leftStrafeAnim);
    b.field("rightStrafeAnim", &A::rightStrafeAnim);
    b.field("strafeAnimT", &A::strafeAnimT);
    b.field("strafeLayersToAvoid", &A::strafeLayersToAvoid);
    b.field("onAttackRotateSpeed", &A::onAttackRotateSpeed);
    b.field("onAttackRotate", &A::onAttackRotate);
    b.field("searchLocationRadius", &A::searchLocationRadius);
    b.field("timeToStartSearch", &A::timeToStartSearch);
    b.field("searchPoints", &A::searchPoints);
    b.field("searchPointAnim", &A::searchPointAnim);
    b.field("pointWaitTime", &A::pointWaitTime);
    b.field("endSearchAnim", &A::endSearchAnim);
    b.field("endSearchAnimTime", &A::endSearchAnimTime);
    b.field("searchAnimsT", &A::searchAnimsT);
    b.field("playAudioOnSearchStart", &A::playAudioOnSearchStart);
    b.field("playAudioOnSearchEnd", &A::playAudioOnSearchEnd);
    b.field("returnPatrolAnim", &A::returnPatrolAnim);
    b.field("returnPatrolAnimT", &A::returnPatrolAnimT);
    b.field("returnPatrolTime", &A::returnPatrolTime);
    b.field("playAudioOnReturnPatrol", &A::playAudioOnReturnPatrol);
    b.field("playAttackIdleAudio", &A::playAttackIdleAudio);
    b.field("attackIdleAudioTime", &A::attackIdleAudioTime);
    b.field("playAudioOnChase", &A::playAudioOnChase);
    b.field("alwaysPlayOnChase", &A::alwaysPlayOnChase);
    b.field("playAudioOnMoveToAttack", &A::playAudioOnMoveToAttack);
    b.field("alwaysPlayOnMoveToAttack", &A::alwaysPlayOnMoveToAttack);

    b.method("Strafe", &A::Strafe);
    b.method("StopStrafe", &A::StopStrafe);
    b.method("ValidateFlags", &A::ValidateFlags);
    b.method("ResetSearching", &A::ResetSearching);
    b.method("ResetAttackIdleAudio", &A::ResetAttackIdleAudio);
    b.method("ResetChaseAudio", &A::ResetChaseAudio);
    b.method("ResetMoveToAttackAudio", &A::ResetMoveToAttackAudio);
    b.method("CheckIfWeaponShouldEquip", &A::CheckIfWeaponShouldEquip);
    b.method("EquipTimer", &A::EquipTimer);
    b.method("FinishEquip", &A::FinishEquip);
    b.method("ResetEquip", &A::ResetEquip);
    b.method("FinishUnEquip", &A::FinishUnEquip);
}

// onStarted and onEnabled test vigil themselves before they call anything that goes through here.
VigilAI& AttackStateBehaviour::ai() const { return engine::need(*this, vigil, "vigil"); }

// ---------------------------------------------------------------------------------------------
// Life cycle

// In place of the editor's validation: the back-off starts inside the stand-off distance.
void AttackStateBehaviour::onCreated() {
    // With both distances at 3, the back-off becomes 2.5. Otherwise the spot where the creature
    // stands to fight would already be one it backs away from.
    if (moveBackwardsDistance >= distanceFromEnemy) moveBackwardsDistance = distanceFromEnemy - 0.5f;
}

void AttackStateBehaviour::onStarted() {
    vigil = getComponent<VigilAI>();
    alertStateBehaviour = getComponent<AlertStateBehaviour>();
    // Remembered because AttackTimer overwrites the agent's priority during an attack and has to
    // put this value back afterwards.
    if (const engine::NavAgent* agent = getComponent<engine::NavAgent>()) agentPriority = agent->avoidancePriority;
    if (!vigil) return;
    ValidateDistance();
    ReadyChaseAudio();
    // Only a creature that starts in the attack state keeps this behaviour running from the
    // outset.
    if (vigil->state != VigilAI::State::attack) setEnabled(false);
}

// Keeps the back-off distance below the sight range of the attack state. With a sight range of 10,
// a back-off of 12 becomes 7; with a sight range of 3 or less there is no room for the margin, and
// it becomes 0.
void AttackStateBehaviour::ValidateDistance() {
    if (!moveBackwards) return;
    const float sightRange = ai().vision.visionDuringAttackState.sightRange;
    if (moveBackwardsDistance < sightRange) return;
    constexpr const char* kTooFar =
        "Move Backwards Distance can't be bigger or equal to Sight Range in Vision During Attack State.";
    if (sightRange - 3.0f > 0.0f) {
        moveBackwardsDistance = sightRange - 3.0f;
        engine::log().warning(kTooFar);
    } else {
        moveBackwardsDistance = 0.0f;
        engine::log().warning(std::string(kTooFar) + " Has been reset to 0.");
    }
}

void AttackStateBehaviour::onEnabled() {
    StateBehaviour::onEnabled();  // the scene's event, the AI and the warning without one
    if (!vigil) return;
    checkPathElapsed = checkPathFrames;  // the first frame tests the target's reachability
    IdlePosition();
    ReadyChaseAudio();
    // This call begins the equipping; onFrameStep carries it on for as long as isEquipping is set.
    if (equipWeapon && !hasEquipped) EquipWeapon();
}

void AttackStateBehaviour::onDisabled() {
    // The state can end in the middle of an attack, while the priority is still 0.
    setAvoidancePriority(agentPriority);
    ResetFlags();
    ResetSearching();
    ResetAttackIdleAudio();
    // The chase and approach sounds start from a clean slate the next time the state is entered.
    shouldPlayChaseAudio = false;
    chaseAudioPlayed = false;
    chaseAudioIsReady = false;
    moveToAttackAudioPlayed = false;
    if (equipWeapon && vigil && (vigil->state == VigilAI::State::alert || vigil->state == VigilAI::State::death)) {
        ResetEquip();  // the weapon counts as sheathed
    }
    StateBehaviour::onDisabled();
}

void AttackStateBehaviour::setAvoidancePriority(int priority) const {
    if (engine::NavAgent* agent = getComponent<engine::NavAgent>()) agent->avoidancePriority = priority;
}

// ---------------------------------------------------------------------------------------------
// Every frame

void AttackStateBehaviour::onFrameStep() {
    VigilAI& vigilAI = ai();
    // Equipping and unequipping take the whole frame, so neither the attack timers nor the
    // movement advance until they are done.
    if (isEquipping) {
        EquipWeapon();
        return;
    }
    if (isUnEquipping) {
        UnEquipWeapon();
        return;
    }
    if (vigilAI.friendly) {
        NoTarget();
        return;
    }
    // The timers run before the target is looked up, so an attack already playing is still timed
    // to its end when the target disappears.
    AttackTimer();
    IntervalAttackTimer();
    CallOthers();
    // Strafing can be switched off during play; clearing both flags keeps a half-finished strafe
    // or wait from being resumed later.
    if (!strafe) {
        isStrafing = false;
        isStrafeWait = false;
    }
    engine::SceneObject* target = vigilAI.enemyToAttack.get();
    if (!target) {
        lostTarget();
        return;
    }
    calculatedLastEnemyPos = false;
    ResetSearching();
    // A turn under way holds back chasing and backing off, and IdlePosition carries it on.
    // Permission to attack overrides it, so that the creature can close in at once.
    if (turningToTarget && !vigilAI.isAttacking) {
        IdlePosition();
        return;
    }
    Engage(*target);
    if (!strafe) return;
    if (!isStrafing) {
        // The strafe is handled after Engage because it depends on the idle flag decided there.
        // Attack clears idle but leaves isStrafing set, so the strafe ends in the last branch on
        // that same frame; MoveToTarget clears both by itself.
        StrafeWaitTimer();
    } else if (idle) {
        StrafeMovement(strafeDir);
    } else {
        endStrafe();
    }
}

void AttackStateBehaviour::Engage(engine::SceneObject& target) {
    _timeToReturnAlert = 0.0f;
    returnedToAlert = false;
    AddManagerAndSetInterval(target);
    // Rays and path queries are not repeated every frame. The counter goes to 0 and is raised to 1
    // in the same frame, so with checkPathFrames at 5 the test runs every fifth frame, and
    // isReachable keeps its last answer in between.
    if (checkPathElapsed >= checkPathFrames) {
        checkPathElapsed = 0;
        CheckHeightAndReachable(target);
    }
    ++checkPathElapsed;
    const float distance = ai().distanceToEnemySqrMag;
    // These are read before drawNextAttack runs, so an attackDistance drawn below takes effect on
    // the next frame.
    const auto [minDistance, backupDist] = SetDistances();
    if (isReachable) {
        drawNextAttack();
        ReachableBehaviour(distance, minDistance, backupDist);
    } else {
        UnreachableBehaviour(distance, minDistance, backupDist);
    }
}

// Redrawn every frame; the one started is the one drawn in the frame the attack begins.
void AttackStateBehaviour::drawNextAttack() {
    engine::Random& random = engine::randomSource();
    // This creature's attack depends on range. At 6 metres it takes entry 1 and may strike from 8;
    // at 4 metres it draws from entry 1 upwards and has to come within 1.5. Entry 0 is not drawn
    // for it.
    if (object().name() == kDistanceAttacker) {
        if (engine::distance(transform().position(), ai().enemyColPoint) > kDistanceAttackerReach) {
            index = 1;
            attackDistance = kFarAttackDistance;
        } else {
            index = random.range(1, 4);
            attackDistance = kNearAttackDistance;
        }
        return;
    }
    // An empty list gives 0, which Attack turns down with a warning.
    index = attacks.empty() ? 0 : random.range(0, static_cast<int>(attacks.size()));
}

// Sets isReachable by three tests in turn: ground below the target's lowest point, ground below
// enemyColPoint, and last the navigation mesh itself. The first ray that finds ground settles the
// matter.
void AttackStateBehaviour::CheckHeightAndReachable(const engine::SceneObject& target) {
    VigilAI& vigilAI = ai();
    const engine::Collider& body = engine::need(*this, target.getComponent<engine::Collider>(), "target's Collider");
    const engine::Vec3 lowest = body.bounds().min();
    const float agentHeight = engine::need(*this, vigilAI.navmeshAgent, "navmeshAgent").height();
    const unsigned ground = static_cast<unsigned>(vigilAI.groundLayers);
    constexpr float kUnlimited = std::numeric_limits<float>::infinity();
    engine::RayHit hit;
    if (engine::raycast(lowest, engine::Vec3::down(), kUnlimited, hit, ground)) {
        // Far above the ground: in the air or on something high.
        isReachable = hit.distance < agentHeight && vigilAI.IsPathReachable(vigilAI.enemyColPoint, false);
        return;
    }
    // A lowest point that has sunk into the ground may find nothing beneath it, so the ray is
    // tried again from enemyColPoint.
    if (engine::raycast(vigilAI.enemyColPoint, engine::Vec3::down(), kUnlimited, hit, ground)) {
        isReachable = vigilAI.IsPathReachable(vigilAI.enemyColPoint, false);
        return;
    }
    constexpr float kNearMesh = 0.3f;
    isReachable = vigilAI.IsPointOnNavMesh(lowest, kNearMesh);
    // The ranged approach in UnreachableBehaviour looks for its closest mesh point from here.
    if (ranged) enemyPoint = vigilAI.ValidateYPoint(vigilAI.enemyColPoint);
}

// Gives the distance to hold or strike from, then the distance below which to back off; both are
// plain metres, not squared.
std::pair<float, float> AttackStateBehaviour::SetDistances() {
    VigilAI& vigilAI = ai();
    const VigilAIEnemyManager* manager = enemyManager.get();
    // An attacker closes in to its attack distance, and a back-off of 0 keeps it from retreating
    // on the way.
    if (manager && manager->callEnemies && vigilAI.isAttacking) return {attackDistance, 0.0f};
    if (manager && !manager->callEnemies) vigilAI.StopAttack();
    // The extra metre while strafing keeps small drifts outwards from turning into a chase: a
    // stand-off of 3 counts as 4.
    return {isStrafing ? distanceFromEnemy + 1.0f : distanceFromEnemy, moveBackwards ? moveBackwardsDistance : 0.0f};
}

// distance is squared; minDistance and backupDist are not. The stand-off test mixes the two on
// purpose: a standing creature starts chasing only well beyond its distance.
void AttackStateBehaviour::ReachableBehaviour(float distance, float minDistance, float backupDist) {
    if (OffMeshToBypass()) {
        OffMeshBehaviour();
        return;
    }
    const bool attacking = ai().isAttacking;
    // A back-off that is not finished keeps the frame to itself unless the creature may attack.
    if (!CheckMoveBackwardsDone() && !attacking) return;
    // With a back-off of 2 metres the squared limit is 4, so the retreat starts at a squared
    // distance of 3.7, or about 1.92 metres.
    if (distance + kBackOffSlack <= backupDist * backupDist) {
        MoveBackwards(ai().enemyColPoint);
        return;
    }
    const float minSquared = minDistance * minDistance;
    if (minSquared < distance) {
        // With a stand-off of 3, a standing creature starts to chase once the squared distance
        // passes 9 + 3 + 2 = 14, about 3.74 metres. One already moving goes on until it is within
        // 3, so it does not flicker between standing and walking at the edge.
        if (attacking || !idle || distance - minSquared > minDistance + kHysteresis) {
            MoveToTarget(ai().enemyColPoint, false);
        } else {
            IdlePosition();
        }
        return;
    }
    // In range but still in its leap, the creature goes to IdlePosition, which leaves the leap
    // animation alone until it has played out.
    if (attacking && CheckAnimTFinished()) {
        Attack();
    } else {
        IdlePosition();
    }
}

// For a target that cannot be walked to. A ranged creature may still attack from where it is or
// approach the nearest mesh point; any other gives up its attack and stands or backs off.
void AttackStateBehaviour::UnreachableBehaviour(float distance, float minDistance, float backupDist) {
    if (OffMeshToBypass()) {
        OffMeshBehaviour();
        return;
    }
    VigilAI& vigilAI = ai();
    // An attack that is already playing is left to finish before any other move is chosen.
    if (!(CheckMoveBackwardsDone() || vigilAI.isAttacking) || startAttackTimer) return;
    if (ranged) {
        if (backupDist * backupDist >= distance) {
            MoveBackwards(vigilAI.enemyColPoint);
        } else if (distance <= minDistance * minDistance) {
            if (vigilAI.isAttacking) {
                Attack();
            } else {
                IdlePosition();
            }
        } else if (vigilAI.ClosestNavMeshPoint(enemyPoint, collSize, closestPointToTarget)) {
            // Passing true makes the creature stand once it arrives, since the distance to the
            // target itself may never fall below the stand-off.
            MoveToTarget(closestPointToTarget, true);
        } else {
            IdlePosition();
        }
        return;
    }
    vigilAI.StopAttack();
    if (distance + kBackOffSlack <= backupDist * backupDist) {
        MoveBackwards(vigilAI.enemyColPoint);
    } else {
        IdlePosition();
    }
}

// Stands the creature in place and, if turnToTarget is set, brings it round to face the target.
// The turn takes several frames: one call notices the wrong heading and sets turningToTarget, and
// later calls turn until TurnTo reports that it is done. Only then does strafing or the idle
// animation follow.
void AttackStateBehaviour::IdlePosition() {
    VigilAI& vigilAI = ai();
    idle = true;
    isMovingBackwards = false;
    moveBackwardsTimer = 0.0f;
    PlayAttackIdleAudio();
    ReadyChaseAudio();
    if (turnToTarget) {
        if (turningToTarget) {
            const Waypoints& w = vigilAI.waypoints;
            constexpr float kTurnSpeed = 7.0f;
            if (!vigilAI.TurnTo(vigilAI.enemyColPoint, w.leftTurnAnimAlert, w.rightTurnAnimAlert, w.turningAnimT,
                                kTurnSpeed, useTurnAnims)) {
                return;
            }
            turningToTarget = false;
        } else {
            const engine::Vec3 toTarget = flatDirection(vigilAI.enemyColPoint - transform().position());
            // The dot product falls as the angle grows: with turnSensitivity at 0.7 the turn
            // starts at about 46 degrees off the target.
            if (engine::dot(transform().forward(), toTarget) <= turnSensitivity) {
                turningToTarget = true;
                return;
            }
        }
    }
    if (strafe) {
        TriggerStrafe();
    } else if (CheckAnimTFinished()) {
        playIdle();
    }
}

void AttackStateBehaviour::playIdle() {
    // Runs on each standing frame; the animation manager ignores a name it was asked for last, so
    // the idle is not restarted.
    if (ai().animManager) ai().animManager->Play(idleAnim, idleMoveT);
}

// Chases pos, and does nothing while an attack is playing so that the creature does not slide
// through it. Arriving leads to standing only with runIdle; otherwise the caller's distance tests
// decide when to stop.
void AttackStateBehaviour::MoveToTarget(engine::Vec3 pos, bool runIdle) {
    if (startAttackTimer) return;
    VigilAI& vigilAI = ai();
    const bool arrived = vigilAI.MoveTo(pos, moveSpeed, turnSpeed, moveAnim, idleMoveT, "front", 0.0f);
    if (arrived && runIdle && CheckAnimTFinished()) {
        IdlePosition();
        return;
    }
    // Clearing idle puts the next distance test on the tighter, moving side of the hysteresis.
    idle = false;
    isMovingBackwards = false;
    isStrafing = false;
    if (vigilAI.isAttacking) {
        PlayMoveToAttackAudio();
    } else {
        PlayChaseAudio();
    }
}

// False only while the leap state is playing and short of 0.99: halfway through, at 0.5, the
// creature must wait. Any other animation counts as finished.
bool AttackStateBehaviour::CheckAnimTFinished() const {
    const engine::Animator* animator = engine::optionalLink(ai().anim);  // no controller: no leap to wait for
    if (!animator || !animator->controller) return true;
    const engine::PlayingState playing = animator->currentState(0);
    return !(playing.isName(kLeapState) && playing.normalizedTime < kLeapDone);
}

// Starts the drawn attack if the target is in view. It is called on each frame in range, and
// startAttackTimer keeps one permission from starting several attacks.
void AttackStateBehaviour::Attack() {
    VigilAI& vigilAI = ai();
    // The index can lie beyond a short list: drawing 2 with only two entries ends here. Dropping
    // the permission sends the creature back to its stand-off.
    if (attacks.empty() || index < 0 || static_cast<size_t>(index) >= attacks.size()) {
        vigilAI.PrintWarning(false,
                             "Attack operation skipped because attack animations list is empty in Attack State "
                             "Behaviour. Please add an item to the list. You can even leave the animation empty but "
                             "atleast set the duration otherwise the duration is unknown and can't attack.");
        vigilAI.isAttacking = false;
        return;
    }
    if (startAttackTimer) return;
    const engine::SceneObject& target = engine::need(*this, vigilAI.enemyToAttack, "enemyToAttack");
    const engine::Vec3 origin = transform().position() + vigilAI.vision.visionPosition;
    const engine::Vec3 toTarget = vigilAI.enemyColPoint - origin;
    // Layers that block the attack and layers that hold targets are joined, so whichever is struck
    // first decides whether the view is clear.
    const int layers = layersCheckOnAttacking | vigilAI.vision.hostileAndAlertLayers;
    if (!vigilAI.CheckTargetVisibleWithRay(target.transform(), origin, toTarget, engine::length(toTarget) + kRayReachBeyond,
                                           layers)) {
        // The permission stays in place, so the attack is tried again on the next frame in range.
        IdlePosition();
        return;
    }
    // drawNextAttack goes on changing index while this attack plays; the one actually started is
    // kept here.
    chosenAttackIndex = index;
    const Attacks& chosen = attacks[static_cast<size_t>(index)];
    if (vigilAI.animManager) vigilAI.animManager->Play(chosen.attackAnim, chosen.animT);
    engine::invokeAll(attackEvent);
    if (chosen.useAudio && !noClips()) {
        vigilAI.PlayAudio(vigilAI.audioScriptable->GetAudio(AudioScriptable::AudioType::Attacks, chosen.audioIndex));
    }
    // AttackTimer turns towards this fixed spot when onAttackRotate is off.
    targetPosOnAttack = target.transform().position();
    startAttackTimer = true;
    idle = false;
    attackDuration = chosen.attackDuration;
}

// Times the attack that Attack started and ends it. Losing the permission from elsewhere resets
// the timing, so the next attack counts from 0.
void AttackStateBehaviour::AttackTimer() {
    VigilAI& vigilAI = ai();
    if (!vigilAI.isAttacking) {
        startAttackTimer = false;
        _attackDuration = 0.0f;
        setAvoidancePriority(agentPriority);
        return;
    }
    // Allowed to attack but still on the way to the target: nothing to time yet.
    if (!startAttackTimer) {
        setAvoidancePriority(agentPriority);
        return;
    }
    setAvoidancePriority(0);  // the others give way
    if (onAttackRotate) {
        vigilAI.RotateTo(vigilAI.enemyColPoint, onAttackRotateSpeed);
    } else if (_attackDuration <= kAttackTurnSeconds) {
        vigilAI.RotateTo(targetPosOnAttack, onAttackRotateSpeed);
    }
    _attackDuration += frameTime();
    if (_attackDuration < attackDuration) return;
    // Ending the permission along with the timer makes the creature wait for its next turn before
    // attacking again.
    vigilAI.isAttacking = false;
    startAttackTimer = false;
    moveToAttackAudioPlayed = false;
    _attackDuration = 0.0f;
}

// ---------------------------------------------------------------------------------------------
// Attack turns

void AttackStateBehaviour::AddManagerAndSetInterval(engine::SceneObject& target) {
    // There are two ways to get a turn: creatures without intervals are added to the target's
    // manager, while those with intervals use their own timer and only keep a link to the manager.
    if (!attackInIntervals) {
        AddEnemyManager(&target, true);
        return;
    }
    AddEnemyManager(&target, false);
    // A new wait is drawn only when none is running and the last attack is over, so the attack's
    // own length is not part of the wait.
    if (!startAttackInIntervals && !ai().isAttacking) {
        intervalAttackTime = engine::randomSource().range(attackInIntervalsTime.x, attackInIntervalsTime.y);
        startAttackInIntervals = true;
    }
}

void AttackStateBehaviour::IntervalAttackTimer() {
    // Without a target the wait is paused rather than reset.
    if (!ai().enemyToAttack || !startAttackInIntervals) return;
    _intervalAttackTime += frameTime();
    if (_intervalAttackTime < intervalAttackTime) return;
    // This asks the VigilAI for permission; the attack animation starts later, from
    // ReachableBehaviour or UnreachableBehaviour, when the target is in range.
    ai().Attack();
    PlayMoveToAttackAudio();
    startAttackInIntervals = false;
    _intervalAttackTime = 0.0f;
}

void AttackStateBehaviour::AddEnemyManager(engine::SceneObject* currentEnemy, bool addToManager) {
    if (!currentEnemy) return;
    // Called on every engaged frame, so nothing is repeated while the target and the way of
    // joining are unchanged.
    if (previousEnemy.get() == &currentEnemy->transform() && isAddedToManagerInAttacks == addToManager) return;
    VigilAIEnemyManager* manager = currentEnemy->getComponent<VigilAIEnemyManager>();
    // The manager sits on the target, so creatures fighting the same target share one; the first
    // to arrive creates it.
    if (!manager) manager = &currentEnemy->addComponent<VigilAIEnemyManager>();
    enemyManager = manager;
    if (addToManager) manager->AddEnemy(ai());
    previousEnemy = &currentEnemy->transform();
    isAddedToManagerInAttacks = addToManager;
}

void AttackStateBehaviour::ResetEnemyManager() {
    VigilAIEnemyManager* manager = enemyManager.get();
    if (!manager) return;
    // Forgetting the target makes the next AddEnemyManager join again, even for the same one.
    previousEnemy.reset();
    manager->RemoveEnemy(ai());
    enemyManager.reset();
}

// ---------------------------------------------------------------------------------------------
// Calling others

void AttackStateBehaviour::CallOthers() {
    VigilAI& vigilAI = ai();
    const engine::SceneObject* target = vigilAI.enemyToAttack.get();
    if (!callOthers || !target) return;
    _callOthers += frameTime();
    if (_callOthers < callOthersTime) return;
    _callOthers = 0.0f;
    std::vector<engine::Collider*>& found = calledColliders_;
    engine::overlapSphere(transform().position(), callRadius, found, static_cast<unsigned>(agentLayersToCall));
    // The limit counts colliders, not creatures, so one creature with several colliders uses up
    // several places.
    if (found.size() > kMostCalled) found.resize(kMostCalled);
    for (const engine::Collider* collider : found) {
        if (!answersCall(*collider, *target)) continue;
        // answersCall has already made sure that this component exists.
        VigilAI& other = *collider->object().getComponent<VigilAI>();
        // Each one called draws its own point from the target's position, so they need not all
        // head for the same spot.
        other.checkEnemyPosition = other.RandomSpherePoint(vigilAI.enemyColPoint, -1.0f, true);
        other.TurnToAttackState();
    }
}

bool AttackStateBehaviour::answersCall(const engine::Collider& collider, const engine::SceneObject& target) const {
    const VigilAI& vigilAI = ai();
    const engine::SceneObject& agent = collider.object();
    // Leaves out the target's own parts and the caller itself, whose colliders the sphere can also
    // find.
    if (agent.transform().isChildOf(target.transform()) || vigilAI.InOwnHierarchy(agent.transform())) return false;
    const VigilAI* other = agent.getComponent<VigilAI>();
    if (!other || other->friendly) return false;
    // The ranged behaviour, which may answer calls too, is not built yet.
    const AttackStateBehaviour* melee = agent.getComponent<AttackStateBehaviour>();
    if (!melee || !melee->receiveCallFromOthers) return false;
    // A creature with a target of its own, or one that captured an enemy more recently than the
    // caller, is left alone; equal times still answer.
    if (other->enemyToAttack || other->captureEnemyTimeStamp > vigilAI.captureEnemyTimeStamp) return false;
    if (callPassesColliders) return true;
    const engine::Vec3 origin = transform().position() + engine::Vec3{0.0f, vigilAI.vision.visionPosition.y, 0.0f};
    const engine::Vec3 toward = collider.closestPoint(origin) - origin;
    // For an agent 10 metres away the ray runs 13, enough to get to its collider from eye height.
    const float reach = engine::distance(transform().position(), agent.transform().position()) + kCallRayBeyond;
    engine::RayHit hit;
    // Striking nothing means that nothing stands between the two.
    if (!engine::raycast(origin, toward, reach, hit, static_cast<unsigned>(vigilAI.vision.layersToDetect))) return true;
    const engine::Transform& struck = hit.collider->transform();
    // The ray may strike a part below the agent's object or a body above it; both count as the
    // agent, and anything else blocks the call.
    return struck.isChildOf(agent.transform()) || agent.transform().isChildOf(struck);
}

}  // namespace VigilAISpace
