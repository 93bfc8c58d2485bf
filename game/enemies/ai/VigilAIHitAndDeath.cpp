// Hits, knock-outs and death of the NPC-AI: the hit state with its cooldown; death, deferred while
// a link is crossed without a ragdoll, with its call to the creatures around, its event, and the
// ragdoll (pushed by the player's weapon) or the death animation; the ragdoll's switching.

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Guard.h"
#include "engine/core/Link.h"
#include "engine/core/NumberText.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/ai/VigilAI.h"
#include "game/enemies/ai/VigilAIDistanceCulling.h"
#include "game/enemies/ai/VigilAIRagdollData.h"
#include "game/framework/GameManager.h"
#include "game/player/InputT2.h"

namespace {

constexpr size_t kMostCalledOnDeath = 5;
// With a hitForce of 5 and a deathRagdollForce of length 1, the impulse has length 10.
constexpr float kPushPerHitForce = 2.0f;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Hits

void VigilAI::Hit(engine::SceneObject* enemy, bool callOthers) {
    if (state == State::death || !enabled()) return;
    // Each counted hit restarts the clock. With maxHitCount 3 and hitCooldown 2, a fourth hit
    // within two seconds of the third is ignored; ignored hits leave the clock alone, so steady
    // fire cannot extend the pause.
    if (useHitCooldown) {
        if (hitCount >= maxHitCount) return;
        timeOfLastHit = 0.0f;
        ++hitCount;
    }
    TurnToHitState("hit", enemy, callOthers);
}

// A knock-out neither checks nor uses up the hit cooldown that Hit keeps.
void VigilAI::KnockOut(engine::SceneObject* enemy, bool callOthers) {
    if (state == State::death || !enabled()) return;
    // Collecting also makes the bones' bodies kinematic and stores their present pose, which
    // DisableRagdoll can restore later.
    if (ragdollColls.empty()) CollectRagdollColliders();
    if (engine::NavAgent* agent = navmeshAgent.get()) agent->setEnabled(false);
    TurnToHitState("knockout", enemy, callOthers);
}

void VigilAI::TurnToHitState(const std::string& typeOfHit, engine::SceneObject* enemy, bool callOthers) {
    // Only the attacker is dropped; the creature still enters the hit state, with no enemy to
    // blame.
    if (IsCompanion(enemy)) {
        engine::log().warning("Hit() called on companion. It has been negated. This is just a warning.");
        enemy = nullptr;
    }
    // hitProps is filled before SetState, so whatever runs on entering the hit state finds the
    // values of this hit.
    hitProps.hitEnemy = enemy;
    hitProps.callOthers = callOthers;
    const bool knockOut = typeOfHit == "knockout";
    if (knockOut) {
        hitProps.hitRegister = false;
        ++hitProps.knockOutRegister;
    } else {
        hitProps.hitRegister = true;
    }
    // Has to be read before SetState below replaces the state.
    if (state == State::goingToCover && tookCover) hitProps.hitWhileInCover = true;
    SetState(State::hit, knockOut);
}

// Needs a call every frame: it adds the frame's time and, once hitCooldown has passed since the
// last counted hit, lets maxHitCount new hits through.
void VigilAI::ManageHitsCooldown() {
    if (!useHitCooldown) return;
    timeOfLastHit += engine::time().frameTime();
    if (timeOfLastHit < hitCooldown) return;
    hitCount = 0;
    timeOfLastHit = 0.0f;
}

void VigilAI::CleanKnockOutRegister() {
    // The count is kept as long as the hit state lasts, so that a death during a knock-out can
    // still see it.
    if (state != State::hit) hitProps.knockOutRegister = 0;
}

// ---------------------------------------------------------------------------------------------
// Death

void VigilAI::Death(bool callOthers, engine::SceneObject* enemy, bool comingFromDeathDoll) {
    // DeathDoll has already set the death state, so its delayed call has to get past this test.
    if (!comingFromDeathDoll && (state == State::death || !enabled())) return;
    if (IsOnOffMeshLink() && !useRagdoll) {
        // The arguments are kept until CheckDeathOnOffMesh finds the link left behind, and nothing
        // else of the death happens before then.
        offMeshDeathProps = {true, callOthers, enemy, comingFromDeathDoll};
        return;
    }
    // The death is happening now, so neither waiting request may start it a second time.
    offMeshDeathProps.isCalled = false;
    deathDollCallProps.isCalled = false;
    SetState(State::death);
    DeathReset();
    CallOthersOnDeath(callOthers, enemy);
    engine::invokeAll(deathEvent);
    RagdollOrDeathAnim();
    // Cleared only now, because RagdollOrDeathAnim reads it to decide on the death animation.
    hitProps.knockOutRegister = 0;
    // The death sound comes with the sound table of the behaviours.
    if (!destroyOnDeath) {
        setEnabled(false);
        return;
    }
    if (VigilAISpace::VigilAIDistanceCulling* culling = VigilAISpace::VigilAIDistanceCulling::instance.get()) {
        // Leaves the list at once, not timeBeforeDestroy seconds later when the object goes.
        culling->RemoveAgent(*this);
    }
    callLater("DestroyMe", timeBeforeDestroy);
}

// True only when a deferred death was carried out by this call. It waits for both the link to be
// left and the jump to be finished.
bool VigilAI::CheckDeathOnOffMesh() {
    if (!offMeshDeathProps.isCalled || IsOnOffMeshLink() || !isOffMeshJumpFinished) return false;
    if (state == State::death) {
        offMeshDeathProps.isCalled = false;
        return false;
    }
    // Works on a copy, since Death itself writes to offMeshDeathProps.
    const OffMeshDeath waiting = offMeshDeathProps;
    Death(waiting.callOthers, waiting.enemy.get(), waiting.comingFromDeathDoll);
    return true;
}

// Runs twice on the DeathDoll path, once there and again in the Death that follows, so each step
// has to bear repetition.
void VigilAI::DeathReset() {
    lastEnabledBehaviour.reset();
    enemyToAttack.reset();
    if (engine::NavAgent* agent = navmeshAgent.get()) agent->setEnabled(false);
    DisableAllBehaviours();
    vision.DisableAllAlertBehaviours();
}

// Calm creatures around are sent after the attacker, or to where this one died when there is none.
void VigilAI::CallOthersOnDeath(bool callOthers, engine::SceneObject* enemy) {
    if (!callOthers) return;
    std::vector<engine::Collider*> around =
        engine::overlapSphere(transform().position(), deathCallRadius, static_cast<unsigned>(agentLayersToDeathCall));
    // The cap counts colliders, not creatures: the dying creature's own, and those without a
    // VigilAI, take up places too.
    if (around.size() > kMostCalledOnDeath) around.resize(kMostCalledOnDeath);
    engine::SceneObject* attacker = enemy ? enemy : &object();
    for (const engine::Collider* collider : around) {
        // The sphere is centred on this creature, so its own colliders turn up in the result.
        if (collider->transform().isChildOf(transform())) continue;
        VigilAI* other = collider->object().getComponent<VigilAI>();
        // Creatures already fighting, heading for cover or holding a target are not pulled away to
        // a new one.
        if (!other || other->state == State::attack || other->state == State::goingToCover || other->enemyToAttack) {
            continue;
        }
        other->SetEnemy(attacker, true, true);
    }
}

void VigilAI::RagdollOrDeathAnim() {
    if (!useRagdoll) {
        // A creature that dies while knocked out plays no death animation.
        if (object().activeInHierarchy() && hitProps.knockOutRegister < 1 && animManager) {
            animManager->Play(deathAnim, deathAnimT);
        }
        return;
    }
    if (ragdollColls.empty()) CollectRagdollColliders();
    EnableRagdoll();
    // The ragdoll is then left to the physics alone, without the weapon's push.
    if (useNaturalVelocity) return;
    // Without a hip bone, or one without a body, the ragdoll falls unpushed.
    const engine::Transform* hip = engine::optionalLink(hipBone);
    if (engine::Rigidbody* hips = hip ? hip->object().getComponent<engine::Rigidbody>() : nullptr) {
        engine::guarded(this, "Death", [this, hips] { deathPush(*hips); });
    }
}

// Along the creature's own deathRagdollForce, as hard as the weapon in the player's hand hits.
void VigilAI::deathPush(engine::Rigidbody& hips) {
    engine::log().info("增加的力");
    // Turned from the creature's local axes to the world's. It is not normalised, so the length of
    // deathRagdollForce scales the push as well.
    const engine::Vec3 direction = transform().transformDirection(deathRagdollForce);
    const engine::SceneObject& player = engine::need(*this, engine::findObjectWithTag("Player"), "the \"Player\" object");
    const GameManager& data = engine::need(*this, player.getComponent<GameManager>(), "the player's GameManager");
    force = engine::need(*this, data.inputT2, "GameManager.inputT2").hitForce;
    const engine::Vec3 impulse = direction * force * kPushPerHitForce;
    hips.addForce(impulse, engine::ForceMode::Impulse);
    engine::log().info("增加的力force：" + engine::numberText(force));
    engine::log().info("增加的力dir * force * 2：" + engine::vectorText(impulse));
}

// Plays the death animation first and lets the full Death follow after timeToRagdoll seconds. The
// death state is set at once, so hits and further deaths in between are turned away.
void VigilAI::DeathDoll(float timeToRagdoll, bool callOthers, engine::SceneObject* enemy) {
    if (state == State::death || !enabled()) return;
    SetState(State::death);
    DeathReset();
    if (animManager) animManager->Play(deathAnim, deathAnimT);
    // callLater is given only a name, so the arguments wait here for DeathDollCall.
    deathDollCallProps = {true, callOthers, enemy};
    callLater("DeathDollCall", timeToRagdoll);
}

void VigilAI::DeathDollCall() { Death(deathDollCallProps.callOthers, deathDollCallProps.enemy.get(), true); }

void VigilAI::DestroyMe() { engine::destroy(object()); }

// ---------------------------------------------------------------------------------------------
// The ragdoll

void VigilAI::CollectRagdollColliders() {
    for (engine::Collider* collider : object().getComponentsInChildren<engine::Collider>()) {
        // The creature's own collider is not a bone and must not be switched with the ragdoll.
        if (&collider->object() == &object()) continue;
        engine::Rigidbody* body = collider->attachedBody();
        if (!body) continue;
        // Comes before the test for known bones, so every call makes the listed bones kinematic
        // again, too.
        body->isKinematic = true;
        const bool known = std::any_of(ragdollColls.begin(), ragdollColls.end(),
                                       [collider](const engine::Ref<engine::Collider>& c) { return c.get() == collider; });
        if (known) continue;
        ragdollColls.emplace_back(collider);
        engine::SceneObject& bone = collider->object();
        auto* data = bone.getComponent<VigilAISpace::VigilAIRagdollData>();
        if (!data) data = &bone.addComponent<VigilAISpace::VigilAIRagdollData>();
        // The pose at the first collection is the one a reset returns to, so bones must be
        // collected before the ragdoll first moves them.
        data->originalPos = bone.transform().localPosition();
        data->originalRot = bone.transform().localRotation();
        data->originalIsTrigger = collider->isTrigger;
    }
}

void VigilAI::EnableRagdoll() {
    // The capsule and the animator go first, so that neither works against the bones once physics
    // moves them.
    engine::guarded(this, "EnableRagdoll", [this] { engine::need(*this, capsuleCollider, "capsuleCollider").setEnabled(false); });
    engine::guarded(this, "EnableRagdoll", [this] { engine::need(*this, anim, "anim").setEnabled(false); });
    for (const engine::Ref<engine::Collider>& bone : ragdollColls) {
        engine::Collider* collider = bone.get();
        if (!collider) continue;  // a bone taken off the creature
        collider->isTrigger = false;
        if (engine::Rigidbody* body = collider->attachedBody()) body->isKinematic = false;
    }
}

// Undoes EnableRagdoll: bones are stilled, made kinematic and given back their trigger setting.
// Only with reset do they also return to the stored local pose; otherwise they stay where they
// fell.
void VigilAI::DisableRagdoll(bool reset) {
    for (const engine::Ref<engine::Collider>& bone : ragdollColls) {
        engine::Collider* collider = bone.get();
        if (!collider || &collider->object() == &object()) continue;
        if (engine::Rigidbody* body = collider->attachedBody()) {
            // Still moving in the simulation until the next step makes it kinematic.
            body->setVelocity(engine::Vec3::zero());
            body->isKinematic = true;
        }
        const auto* data = collider->object().getComponent<VigilAISpace::VigilAIRagdollData>();
        if (!data) continue;
        collider->isTrigger = data->originalIsTrigger;
        if (!reset) continue;
        engine::Transform& t = collider->transform();
        t.setLocalPosition(data->originalPos);
        t.setLocalRotation(data->originalRot);
    }
    engine::guarded(this, "DisableRagdoll", [this] { engine::need(*this, capsuleCollider, "capsuleCollider").setEnabled(true); });
    engine::guarded(this, "DisableRagdoll", [this] { engine::need(*this, anim, "anim").setEnabled(true); });
}

std::vector<engine::Transform*> VigilAI::GetRagdollTransforms() {
    // Refreshes the list first, with the same side effects on the bodies. Entries are per
    // collider, so a bone with two colliders is returned twice.
    CollectRagdollColliders();
    std::vector<engine::Transform*> bones;
    for (const engine::Ref<engine::Collider>& bone : ragdollColls) {
        if (engine::Collider* collider = bone.get()) bones.push_back(&collider->transform());
    }
    return bones;
}
