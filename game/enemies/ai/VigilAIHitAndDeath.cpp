// Hits and death of the NPC-AI. So far what health and the link crossings need: the hit state with
// its cooldown, and death (deferred while a link is crossed without a ragdoll) with its animation,
// event and switch-off or removal.

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/enemies/ai/VigilAI.h"
#include "game/enemies/ai/VigilAIDistanceCulling.h"

void VigilAI::Hit(engine::SceneObject* enemy, bool callOthers) {
    if (state == State::death || !enabled()) return;
    if (useHitCooldown) {
        if (hitCount >= maxHitCount) return;
        timeOfLastHit = 0.0f;
        ++hitCount;
    }
    TurnToHitState("hit", enemy, callOthers);
}

void VigilAI::TurnToHitState(const std::string& typeOfHit, engine::SceneObject* enemy, bool callOthers) {
    if (IsCompanion(enemy)) {
        engine::log().warning("Hit() called on companion. It has been negated. This is just a warning.");
        enemy = nullptr;
    }
    hitProps.hitEnemy = enemy;
    hitProps.callOthers = callOthers;
    const bool knockOut = typeOfHit == "knockout";
    if (knockOut) {
        hitProps.hitRegister = false;
        ++hitProps.knockOutRegister;
    } else {
        hitProps.hitRegister = true;
    }
    if (state == State::goingToCover && tookCover) hitProps.hitWhileInCover = true;
    SetState(State::hit, knockOut);
}

void VigilAI::ManageHitsCooldown() {
    if (!useHitCooldown) return;
    timeOfLastHit += engine::time().frameTime();
    if (timeOfLastHit < hitCooldown) return;
    hitCount = 0;
    timeOfLastHit = 0.0f;
}

void VigilAI::Death(bool callOthers, engine::SceneObject* enemy, bool comingFromDeathDoll) {
    if (!comingFromDeathDoll && (state == State::death || !enabled())) return;
    if (IsOnOffMeshLink() && !useRagdoll) {
        offMeshDeathProps = {true, callOthers, enemy, comingFromDeathDoll};
        return;
    }
    offMeshDeathProps.isCalled = false;
    deathDollCallProps.isCalled = false;
    SetState(State::death);
    DeathReset();
    engine::invokeAll(deathEvent);
    RagdollOrDeathAnim();
    hitProps.knockOutRegister = 0;
    if (!destroyOnDeath) {
        setEnabled(false);
        return;
    }
    if (VigilAISpace::VigilAIDistanceCulling* culling = VigilAISpace::VigilAIDistanceCulling::instance.get()) {
        culling->RemoveAgent(*this);
    }
    callLater("DestroyMe", timeBeforeDestroy);
}

bool VigilAI::CheckDeathOnOffMesh() {
    if (!offMeshDeathProps.isCalled || IsOnOffMeshLink() || !isOffMeshJumpFinished) return false;
    if (state == State::death) {
        offMeshDeathProps.isCalled = false;
        return false;
    }
    const OffMeshDeath waiting = offMeshDeathProps;
    Death(waiting.callOthers, waiting.enemy.get(), waiting.comingFromDeathDoll);
    return true;
}

void VigilAI::DeathReset() {
    lastEnabledBehaviour.reset();
    enemyToAttack.reset();
    if (engine::NavAgent* agent = navmeshAgent.get()) agent->setEnabled(false);
    DisableAllBehaviours();
    vision.DisableAllAlertBehaviours();
}

void VigilAI::RagdollOrDeathAnim() {
    if (useRagdoll) return;  // a ragdoll falls instead of playing an animation
    if (object().activeInHierarchy() && hitProps.knockOutRegister < 1 && animManager) {
        animManager->Play(deathAnim, deathAnimT);
    }
}

void VigilAI::DisableRagdoll(bool /*reset*/) {
    if (engine::CapsuleCollider* capsule = engine::needForPart(*this, capsuleCollider, "capsuleCollider")) {
        capsule->setEnabled(true);
    }
    if (engine::Animator* animator = engine::needForPart(*this, anim, "anim")) animator->setEnabled(true);
}

void VigilAI::DestroyMe() { engine::destroy(object()); }
