// The melee behaviour once the target is lost (going where it was last seen, searching about,
// returning to alert), drawing and sheathing a weapon, and the behaviour's sounds.

#include "engine/audio/AudioSource.h"
#include "engine/core/Link.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "game/enemies/ai/AlertStateBehaviour.h"
#include "game/enemies/ai/AttackStateBehaviour.h"
#include "game/enemies/ai/AudioScriptable.h"
#include "game/enemies/ai/VigilAI.h"

namespace VigilAISpace {

namespace {

// While the target is lost, lostTarget picks one step a frame from the AI's flags: finish a turn,
// walk to a place to check, search about, or wind down towards alert. GoToLocation does the
// walking and hands over to NoTarget on arrival, which either starts a search or idles until
// ReturnToAlert. The steps keep their progress in shared timers that grow by one frame's time per
// call, so they count on one call a frame. With equipWeapon set, the weapon is sheathed before the
// alert state is set. The chase and return sounds carry played flags because their calls repeat
// every frame.
constexpr float kSearchWalkT = 0.25f;      // seconds of cross-fade of the search walk
constexpr float kLastSeenSpread = 1.5f;    // metres beyond the agent's radius
constexpr int kSearchPointDraws = 10;      // a redraw of a search point gives up after these

float frameTime() { return engine::time().frameTime(); }

using Type = AudioScriptable::AudioType;

// The zero vector stands for "no position", so a spot within 0.00001 of the world's origin also
// reads as none.
bool isZero(engine::Vec3 v) { return engine::lengthSquared(v) < 1e-10f; }

bool coinToss() { return engine::randomSource().range(0, 2) == 0; }

}  // namespace

// The order of the tests is their priority. A place to check comes before a running search, so one
// set during a search breaks it off, and GoToLocation clears the search's progress on the way.
void AttackStateBehaviour::lostTarget() {
    VigilAI& vigilAI = ai();
    endStrafe();
    ResetEnemyManager();
    // An attack already playing runs to its end before any walking or state change begins.
    if (startAttackTimer) return;
    if (turningToTarget) {
        IdlePosition();
    } else if (vigilAI.companionMode) {
        vigilAI.SetState(VigilAI::State::normal);
    } else if (!isZero(vigilAI.checkEnemyPosition)) {
        GoToLocation(vigilAI.checkEnemyPosition);
    } else if (isSearching) {
        searchStep(engine::need(*this, alertStateBehaviour, "alertStateBehaviour"));
    } else if (vigilAI.isTargetTagChanged) {
        NoTarget();
    } else {
        // Drawn once and kept until ResetFlags: the point is random, so a new draw each frame
        // would keep moving the goal. An agent radius of 0.5 gives a spread of 2 metres.
        if (!calculatedLastEnemyPos) {
            const float radius = engine::need(*this, vigilAI.navmeshAgent, "navmeshAgent").radius();
            lastEnemyPos = vigilAI.RandomizePosition(vigilAI.enemyColPoint, radius + kLastSeenSpread);
            // If the random spot can't be walked to, the last seen point itself is taken. That one
            // may be out of reach too, hence the second test below.
            if (!vigilAI.IsPathReachable(lastEnemyPos, false)) lastEnemyPos = vigilAI.ValidateYPoint(vigilAI.enemyColPoint);
            calculatedLastEnemyPos = true;
        }
        if (vigilAI.IsPathReachable(lastEnemyPos, false)) {
            GoToLocation(lastEnemyPos);
        } else {
            NoTarget();
        }
    }
}

// Walking the search points at the alert behaviour's pace, looking about at each.
void AttackStateBehaviour::searchStep(AlertStateBehaviour& alert) {
    if (searchPointsRunOut_) {
        EndSearchExit();
        return;
    }
    const bool reached =
        ai().MoveTo(searchLocation, alert.moveSpeed, alert.turnSpeed, alert.moveAnim, kSearchWalkT, "front", 0.0f);
    // While the creature still walks, the || skips IsSearchPointIdleFinished, so the wait starts
    // only at the point.
    if (!reached || !IsSearchPointIdleFinished()) return;
    // searchIndex counts the points drawn, the first of them by NoTarget. With searchPoints at 3,
    // new points are drawn at index 1 and 2, and at 3 the search ends.
    if (searchIndex < searchPoints) {
        SetSearchPoint();
    } else {
        EndSearchExit();
    }
}

// Resetting the search on the way holds searchTimeElapsed at zero, so NoTarget's delay starts
// counting on arrival.
void AttackStateBehaviour::GoToLocation(engine::Vec3 point) {
    if (ai().MoveTo(point, moveSpeed, turnSpeed, moveAnim, idleMoveT, "front", 0.0f)) {
        NoTarget();
        return;
    }
    idle = false;
    ResetSearching();
    PlayChaseAudio();
}

void AttackStateBehaviour::NoTarget() {
    VigilAI& vigilAI = ai();
    if (vigilAI.companionMode) ReturnToAlert();
    if (playAudioOnChase) {
        shouldPlayChaseAudio = false;
        chaseAudioPlayed = false;
        chaseAudioIsReady = false;
    }
    if (searchLocationRadius) {
        if (vigilAI.animManager) vigilAI.animManager->Play(searchPointAnim, returnPatrolAnimT);
        // The delay builds up over repeated calls: 2 seconds at 0.02 s a frame take about 100 of
        // them.
        searchTimeElapsed += frameTime();
        if (searchTimeElapsed < timeToStartSearch) return;
        PlaySearchStartAudio();
        SetSearchPoint();
        isSearching = true;
        // Lets lostTarget get past its GoToLocation branch to searchStep. Left set, the place
        // would be visited again and the search would never advance.
        vigilAI.checkEnemyPosition = engine::Vec3::zero();
        return;
    }
    // The state is asked for once, though this part runs every frame until the return time has
    // passed.
    if (!returnedToAlert) vigilAI.SetState(VigilAI::State::returningToAlert);
    returnedToAlert = true;
    turningToTarget = false;
    PlayReturnPatrolAudio();
    ReturnToAlertIdle();
    _timeToReturnAlert += frameTime();
    if (_timeToReturnAlert >= returnPatrolTime) ReturnToAlert();
}

// A point the creature can walk to, near where it stands; when none is found in a few draws (a
// thin ledge, the mesh's edge) the search ends as it would after its last point.
void AttackStateBehaviour::SetSearchPoint() {
    VigilAI& vigilAI = ai();
    const float height = engine::need(*this, vigilAI.navmeshAgent, "navmeshAgent").height();
    for (int draw = 0; draw < kSearchPointDraws; ++draw) {
        // A height of 2 gives a range of 2 * 2 + 2 = 6. A zero point counts as a failed draw.
        const engine::Vec3 point = vigilAI.RandomSpherePoint(transform().position(), 2.0f * height + 2.0f, true);
        if (isZero(point) || !vigilAI.IsPathReachable(point, false)) continue;
        searchLocation = point;
        searchTimeElapsed = 0.0f;
        ++searchIndex;
        return;
    }
    // Stays set until ResetSearching; the next searchStep goes straight to EndSearchExit.
    searchPointsRunOut_ = true;
}

bool AttackStateBehaviour::IsSearchPointIdleFinished() {
    if (ai().animManager) ai().animManager->Play(searchPointAnim, searchAnimsT);
    searchTimeElapsed += frameTime();
    return searchTimeElapsed >= pointWaitTime;
}

// Called again each frame while a weapon is being sheathed, since ReturnToAlert returns early
// until that is done.
void AttackStateBehaviour::EndSearchExit() {
    if (ai().animManager) ai().animManager->Play(endSearchAnim, searchAnimsT);
    PlaySearchEndAudio();
    searchTimeElapsed += frameTime();
    if (searchTimeElapsed < endSearchAnimTime) return;
    idle = true;
    ResetEnemyManager();
    ReturnToAlert();
}

// With no animation named in either place, the one playing goes on and the creature still counts
// as idle.
void AttackStateBehaviour::ReturnToAlertIdle() {
    const std::vector<std::string>& alertIdles =
        engine::need(*this, alertStateBehaviour, "alertStateBehaviour").idleAnim;
    if (!returnPatrolAnim.empty()) {
        if (ai().animManager) ai().animManager->Play(returnPatrolAnim, returnPatrolAnimT);
    } else if (!alertIdles.empty()) {
        if (ai().animManager) ai().animManager->Play(alertIdles.front(), returnPatrolAnimT);
    }
    idle = true;
    ResetEnemyManager();
}

// With equipWeapon set, each call moves the sheathing on by one frame and leaves the state alone;
// the call that completes it also changes the state.
void AttackStateBehaviour::ReturnToAlert() {
    if (equipWeapon) {
        UnEquipWeapon();
        if (!isUnEquipDone) return;
    }
    _timeToReturnAlert = 0.0f;
    ai().SetState(VigilAI::State::alert);
}

void AttackStateBehaviour::ResetSearching() {
    searchIndex = 0;
    isSearching = false;
    searchTimeElapsed = 0.0f;
    // Left set, it would end the next search before its first point.
    searchPointsRunOut_ = false;
}

void AttackStateBehaviour::ResetFlags() {
    previousEnemy.reset();
    calculatedLastEnemyPos = false;
    returnPatrolAudioPlayed = false;
    // A null vigil is passed over, so the remaining flags are cleared even without an AI.
    if (VigilAI* vigilAI = vigil.get()) vigilAI->isTargetTagChanged = false;
    offMeshBypassed = false;
    offMeshTimer = 0.0f;
    moveBackwardsTimer = 0.0f;
}

// ---------------------------------------------------------------------------------------------
// Drawing and sheathing

void AttackStateBehaviour::CheckIfWeaponShouldEquip() {
    // EquipWeapon raises hasEquipped at once, so this starts the drawing a single time; the rest
    // of equipDuration must come from further EquipTimer calls.
    if (equipWeapon && !hasEquipped) EquipWeapon();
}

void AttackStateBehaviour::EquipWeapon() {
    VigilAI& vigilAI = ai();
    if (!isEquipping) engine::invokeAll(onEquipEvent);
    hasEquipped = true;
    isEquipping = true;
    if (vigilAI.animManager) vigilAI.animManager->Play(equipAnim, equipAnimT);
    vigilAI.RotateTo(vigilAI.enemyColPoint, turnSpeed);
    EquipTimer();
}

// Drawing and sheathing share equipTimer, so whichever ends or is broken off must leave it at zero
// for the other.
void AttackStateBehaviour::EquipTimer() {
    equipTimer += frameTime();
    if (equipTimer >= equipDuration) FinishEquip();
}

void AttackStateBehaviour::FinishEquip() {
    equipTimer = 0.0f;
    isEquipping = false;
}

void AttackStateBehaviour::ResetEquip() {
    hasEquipped = false;
    isEquipping = false;
    isUnEquipping = false;
    isUnEquipDone = false;
    equipTimer = 0.0f;
}

// Meant to be repeated every frame: the event goes out on the first call, and once isUnEquipDone
// is set further calls do nothing until ResetEquip.
void AttackStateBehaviour::UnEquipWeapon() {
    if (!equipWeapon || isUnEquipDone) return;
    if (!isUnEquipping) engine::invokeAll(onUnEquipEvent);
    isUnEquipping = true;
    isUnEquipDone = false;
    if (ai().animManager) ai().animManager->Play(unEquipAnim, equipAnimT);
    UnEquipTimer();
}

// A target found while sheathing has the weapon drawn again.
void AttackStateBehaviour::UnEquipTimer() {
    if (ai().enemyToAttack) {
        // The reset must come first: it zeroes the shared timer and lowers isEquipping, so the
        // drawing takes its full time and onEquipEvent goes out again. isUnEquipDone stays false,
        // which keeps ReturnToAlert from going on to alert.
        ResetEquip();
        if (equipWeapon) EquipWeapon();
        return;
    }
    equipTimer += frameTime();
    if (equipTimer >= unEquipDuration) FinishUnEquip();
}

void AttackStateBehaviour::FinishUnEquip() {
    equipTimer = 0.0f;
    isUnEquipping = false;
    isUnEquipDone = true;
}

// ---------------------------------------------------------------------------------------------
// Sounds: every clip only while the AI has its sound table.

bool AttackStateBehaviour::noClips() const { return ai().IsAudioScriptableEmpty(); }

// Decides once whether the chase clip is heard. A lost toss stands, because chaseAudioIsReady
// stays up until ResetChaseAudio or NoTarget lowers it.
void AttackStateBehaviour::ReadyChaseAudio() {
    if (!playAudioOnChase || noClips()) {
        shouldPlayChaseAudio = false;
        chaseAudioPlayed = false;
        return;
    }
    if (chaseAudioIsReady) return;
    chaseAudioPlayed = false;
    chaseAudioIsReady = true;
    shouldPlayChaseAudio = alwaysPlayOnChase || coinToss();
}

void AttackStateBehaviour::ResetChaseAudio() {
    shouldPlayChaseAudio = false;
    chaseAudioPlayed = false;
    chaseAudioIsReady = false;
}

void AttackStateBehaviour::PlayChaseAudio() {
    if (!shouldPlayChaseAudio || chaseAudioPlayed || noClips()) return;
    VigilAI& vigilAI = ai();
    lastPlayedChaseAudio = vigilAI.audioScriptable->GetAudio(Type::Chase);
    vigilAI.PlayAudio(lastPlayedChaseAudio);
    chaseAudioPlayed = true;
    chaseAudioIsReady = false;
}

void AttackStateBehaviour::ResetMoveToAttackAudio() { moveToAttackAudioPlayed = false; }

void AttackStateBehaviour::PlayMoveToAttackAudio() {
    if (!playAudioOnMoveToAttack || moveToAttackAudioPlayed || noClips()) return;
    // Marked before the toss, so a lost toss uses up the turn too; otherwise repeated calls would
    // toss until one won.
    moveToAttackAudioPlayed = true;
    if (alwaysPlayOnMoveToAttack || coinToss()) ai().PlayAudio(ai().audioScriptable->GetAudio(Type::MoveToAttack));
}

void AttackStateBehaviour::ResetAttackIdleAudio() {
    attackIdleAudioPlayed = false;
    attackIdleAudTimer = 0.0f;
    chosenAttackIdleAudTime = -1.0f;
}

// Runs in a cycle: draw a delay, wait, play, wait for the clip to end, reset. With delays of 4 and
// 5 seconds and a clip of 2, the second clip starts about 4 + 2 + 5 = 11 seconds in.
void AttackStateBehaviour::PlayAttackIdleAudio() {
    if (!playAttackIdleAudio || noClips()) return;
    VigilAI& vigilAI = ai();
    if (attackIdleAudioPlayed) {
        const engine::AudioSource* source = engine::needForPart(*this, vigilAI.agentAudio, "agentAudio");
        if (source && source->isPlaying()) return;
        ResetAttackIdleAudio();
        return;
    }
    if (chosenAttackIdleAudTime == -1.0f) {
        chosenAttackIdleAudTime = engine::randomSource().range(attackIdleAudioTime.x, attackIdleAudioTime.y);
    }
    attackIdleAudTimer += frameTime();
    if (attackIdleAudTimer < chosenAttackIdleAudTime) return;
    if (vigilAI.PlayAudio(vigilAI.audioScriptable->GetAudio(Type::AttackIdle))) {
        attackIdleAudioPlayed = true;
    } else {
        // A clip that did not start leads to a new delay, not to another try on the next frame.
        ResetAttackIdleAudio();
    }
}

void AttackStateBehaviour::PlaySearchStartAudio() {
    if (playAudioOnSearchStart && !noClips()) ai().PlayAudio(ai().audioScriptable->GetAudio(Type::SearchStart));
}

void AttackStateBehaviour::PlaySearchEndAudio() {
    if (playAudioOnSearchEnd && !noClips()) ai().PlayAudio(ai().audioScriptable->GetAudio(Type::SearchEnd));
}

// NoTarget calls this every frame of the return; the flag holds it to one clip until ResetFlags.
void AttackStateBehaviour::PlayReturnPatrolAudio() {
    if (!playAudioOnReturnPatrol || returnPatrolAudioPlayed || noClips()) return;
    ai().PlayAudio(ai().audioScriptable->GetAudio(Type::ReturnPatrol));
    returnPatrolAudioPlayed = true;
}

}  // namespace VigilAISpace
