// Targets, movement orders, idling, sounds and spare states of the NPC-AI.

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/data/AudioClip.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "game/enemies/ai/VigilAI.h"
#include "game/enemies/ai/AudioScriptable.h"
#include "game/enemies/ai/VigilAISpareState.h"

namespace {

// Compared with squared lengths, so it stands for a length of 0.00001.
constexpr float kZeroSquared = 1e-10f;

bool isFinite(engine::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The object itself or one of its parents.
bool liesUnder(const engine::SceneObject& object, const engine::SceneObject& ancestor) {
    return object.transform().isChildOf(ancestor.transform());
}

}  // namespace

// Records where to go and where the enemy is, but does not make it the held target; vision or
// SetTarget does that. A held target blocks the call unless it is the enemy itself or lies under
// it.
void VigilAI::SetEnemy(engine::SceneObject* enemy, bool turnStateToAttack, bool randomizePoint) {
    if (state == State::death || !enabled()) return;
    if (enemy) friendly = false;
    const engine::SceneObject* held = enemyToAttack.get();
    if (held && enemy && !liesUnder(*held, *enemy)) return;
    if (!enemy) return;
    const engine::Vec3 position = enemy->transform().position();
    // A point near the target, or the target's own when no mesh point is near it.
    checkEnemyPosition = randomizePoint ? randomSpherePointOnMesh(position, -1.0f, true).value_or(position) : position;
    if (!IsPathReachable(checkEnemyPosition, false)) {
        const engine::NavAgent* agent = navmeshAgent.get();
        engine::Vec3 nearest;
        // Second try when the chosen point has no path: a mesh point by the enemy, searched with
        // twice the agent's height (4 for a height of 2). If that fails too, the AI goes to alert
        // and neither enemyColPoint nor the attack state is set.
        if (!agent || !ClosestNavMeshPoint(position, 2.0f * agent->height(), nearest)) {
            ChangeState("alert");
            return;
        }
        checkEnemyPosition = nearest;
    }
    // The enemy's real position, even when the point to walk to was randomized, because the
    // distance to the enemy is measured to this one.
    enemyColPoint = position;
    if (turnStateToAttack) SetState(State::attack);
}

void VigilAI::SetTarget(engine::SceneObject* enemy, bool randomizePoint, bool applyAttackVisionForFrame) {
    if (!enabled() || isDead()) return;
    if (!enemy) {
        engine::log().warning("There is no passed enemy.");
        return;
    }
    if (IsCompanion(enemy)) {
        engine::log().warning("You can't SetTarget() on the companion. Companion Mode needs to be turned off first.");
        return;
    }
    const engine::SceneObject* held = enemyToAttack.get();
    if (held && !liesUnder(*held, *enemy)) {
        engine::log().warning("Can't call SetTarget() when there's already a target chosen by the AI.");
        return;
    }
    // Holding the target already gives the attack state its attack cone in visionCone. SetEnemy
    // still accepts the enemy, since an object counts as lying under itself.
    if (applyAttackVisionForFrame) enemyToAttack = enemy;
    checkEnemyPosition = enemy->transform().position();
    SetEnemy(enemy, true, randomizePoint);
}

// Drops the target, remembers the collider as ignored and may retreat to a random fall-back point.
// While surprised, hit or dead only the target and the attacking flag are cleared.
void VigilAI::IgnoreEnemy(engine::Collider* enemyColl) {
    enemyToAttack.reset();
    isAttacking = false;
    // The state is settled before the retreat, because MoveToLocation takes orders only in normal
    // and alert.
    switch (state) {
        case State::normal:
            ChangeState("alert");
            break;
        case State::alert:
            break;
        case State::surprised:
        case State::hit:
        case State::death:
            return;
        default:
            SetState(State::alert);
    }
    ignoredEnemy = enemyColl;
    if (fallBackPoints.empty()) return;
    const engine::Vec3 point =
        fallBackPoints[static_cast<size_t>(engine::randomSource().range(0, static_cast<int>(fallBackPoints.size())))];
    // A fall-back point at the origin counts as not set and gives no movement.
    if (engine::lengthSquared(point) >= kZeroSquared) MoveToLocation(point, false);
}

// True for the followed object and whatever hangs under it, and only while companion mode is on.
bool VigilAI::IsCompanion(const engine::SceneObject* enemy) const {
    const engine::Transform* followed = companionTo.get();
    return companionMode && followed && enemy && enemy->transform().isChildOf(*followed);
}

// Only stores the destination and raises flags; nothing moves here. Orders in other states, or
// with a NaN or infinite coordinate, are dropped.
void VigilAI::MoveToLocation(engine::Vec3 location, bool randomize) {
    if (state != State::normal && state != State::alert) return;
    if (!isFinite(location)) return;
    if (randomize) {
        // No mesh point near the location: the order is dropped rather than sent to the origin.
        const std::optional<engine::Vec3> point = randomSpherePointOnMesh(location, -1.0f, true);
        if (!point) return;
        stayAlertUntilPos = true;
        endDestination = *point;
    } else {
        // A first order takes waypoint 3 back to 2. A further order while movedToLocation is still
        // set leaves it at 2, so the patrol does not slip back once per order.
        stayAlertUntilPos = true;
        endDestination = ValidateYPoint(location);
        // The patrol resumes at the same waypoint afterwards.
        if (waypointIndex >= 0 && !movedToLocation) --waypointIndex;
    }
    movedToLocation = true;
}

void VigilAI::IgnoreMoveToLocation() {
    if (!movedToLocation) return;
    movedToLocation = false;
    ignoreMoveToLocation = true;
    stayAlertUntilPos = false;
}

// Raises a request only. IsIdle reads isIdle, a different flag, so it need not be true right after
// this call.
void VigilAI::StayIdle() {
    if (state == State::normal || state == State::alert || state == State::distracted) {
        stayIdle = true;
        return;
    }
    engine::log().warning("StayIdle() only works when the AI is in normal, alert and distracted states.");
}

bool VigilAI::IsIdle() const {
    return (state == State::normal || state == State::alert || state == State::distracted) && isIdle;
}

bool VigilAI::PlayAudio(const engine::Ref<engine::AudioClip>& audio) {
    if (!audio) return false;
    engine::AudioSource* source = engine::needForPart(*this, agentAudio, "agentAudio");
    if (!source) return false;
    // The same clip is not restarted while it plays, so calling this every frame does not stutter;
    // it still counts as success.
    if (source->clip() == audio && source->isPlaying()) return true;
    source->stop();
    source->setClip(audio);
    source->play();
    return true;
}

void VigilAI::StopAudio() {
    if (engine::AudioSource* source = engine::needForPart(*this, agentAudio, "agentAudio")) source->stop();
}

// True means there is nothing to play from, so a caller must not use audioScriptable then. The
// warning is optional.
bool VigilAI::IsAudioScriptableEmpty() const {
    if (audioScriptable) return false;
    if (warnEmptyAudio) {
        engine::log().warning(
            "A behaviour checked for an audio scriptable to play an audio but the property was empty.");
    }
    return true;
}

void VigilAI::SetSpareState(const std::string& stateName, int animIndex, int audioIndex) {
    VigilAISpace::VigilAISpareState* spare = spareState.get();
    if (!spare || isDead() || !enabled()) return;
    // Vision in a spare state uses the cone of previousState. A second entry must not store
    // spareState there, as that has a zero cone and the creature would see nothing.
    if (state != State::spareState) previousState = state;
    spare->SetState(stateName, animIndex, audioIndex);
}

void VigilAI::ExitSpareState() {
    VigilAISpace::VigilAISpareState* spare = spareState.get();
    if (enabled() && state == State::spareState && spare) spare->ExitState();
}

const VigilAISpace::SpareState* VigilAI::CurrentSpareState() const {
    const VigilAISpace::VigilAISpareState* spare = spareState.get();
    // The state test is needed because the component keeps its chosen index after the spare state
    // is left.
    return state == State::spareState && spare ? spare->Chosen() : nullptr;
}
