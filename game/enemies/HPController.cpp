#include "game/enemies/HPController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/NumberText.h"
#include "engine/core/World.h"
#include "engine/data/AudioClip.h"
#include "engine/data/Data.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Text3D.h"
#include "game/enemies/CheackEnemyNumber.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/ai/VigilAI.h"
#include "game/framework/GameManager.h"
#include "game/framework/GameTrace.h"
#include "game/framework/ItemManager.h"
#include "game/framework/MSGManager.h"
#include "game/level/Dark.h"
#include "game/player/InputT2.h"
#include "game/player/weapons/FlameStar.h"
#include "game/ui/FunctionPanelUI.h"

namespace {

constexpr const char* kPlayerRigName = "XR Origin 01";
constexpr const char* kNurseName = "Nurse_Type";
constexpr const char* kGhostName = "ghost78 Variant";
constexpr engine::Color kEnemyLabelColor{0, 1, 0, 0.1f};
constexpr float kEnemyLabelScale = 0.001f;
constexpr float kParkDistance = 30.0f;
constexpr float kDyingSeconds = 1.0f;
constexpr float kDisabledDamageShare = 0.1f;  // a boss or the nurse while the AI is off
constexpr int kHitSoundOdds = 3;               // a hit sound for one hit in three
constexpr int kOverlayCount = 3;
constexpr float kFallDegreesPerSecond = 180.0f;
constexpr float kFallenPitch = 85.0f;
constexpr float kStepSoundDelay = 0.2f;
constexpr float kStuckSeconds = 10.0f;
constexpr float kStillSquared = 1e-10f;
constexpr float kRotationTick = 0.1f;
constexpr int kFlipsToDie = 5;
constexpr float kDepartSeconds = 1.2f;
constexpr float kHarmEdSeconds = 3.0f;
constexpr float kDropSeconds = 3.0f;

// The integer part of a health value, integer-divided by 100.
int rewardFor(float health) {
    constexpr float kIntLimit = static_cast<float>(std::numeric_limits<int>::max() / 2);
    return static_cast<int>(std::clamp(health, -kIntLimit, kIntLimit)) / 100;
}

}  // namespace

void HPController::describe(engine::ClassBuilder& b) {
    b.field("playerIsHit", &HPController::playerIsHit);
    b.field("stepAu", &HPController::stepAu);
    b.field("bassHp", &HPController::bassHp);
    b.field("hp", &HPController::hp);
    b.field("currentHp", &HPController::currentHp);
    b.field("hpText", &HPController::hpText);
    b.field("plHpText", &HPController::plHpText);
    b.field("weapons", &HPController::weapons);
    b.field("playerBlood", &HPController::playerBlood);
    b.field("canBeHit", &HPController::canBeHit);
    b.field("hited", &HPController::hited);
    b.field("hiteds", &HPController::hiteds);
    b.method("hitOn", &HPController::hitOn);
    b.method("hitOff", &HPController::hitOff);
    b.method("Hprestart", &HPController::Hprestart);
    b.method("activeStepAu", &HPController::activeStepAu);
    b.method("Updatehp", &HPController::Updatehp);
    b.routine("DepartBody", &HPController::DepartBody);
    b.routine("CheckHarm", &HPController::CheckHarm);
    b.routine("weaponsDrop", &HPController::weaponsDrop);
    b.routine("Des", &HPController::Des);
    b.routine("fix", &HPController::fix);
}

// ---------------------------------------------------------------------------------------------
// Start

void HPController::onStarted() {
    if (object().name() != kPlayerRigName && hpText) {
        hpText->color = kEnemyLabelColor;
        hpText->transform().setLocalScale({kEnemyLabelScale, kEnemyLabelScale, kEnemyLabelScale});
    }
    player = engine::findObjectWithTag("Player");
    if (object().hasTag("Enemy")) startAsEnemy();
    if (isEnemy) startRoutine(fix());
    if (object().hasTag("Player")) startAsPlayer();
    point = rewardFor(currentHp);
}

void HPController::startAsEnemy() {
    enemy = getComponent<Enemy>();
    MSGManager::Instance().restart.add(*this, &HPController::Hprestart);
    const float starting = bassHp * GameManager::GetDifficulty();
    if (!refusesHealth(starting, "starting health")) currentHp = std::max(0.0f, std::min(starting, 2.0f * bassHp));
    showHealth();
    vigilAI = getComponent<VigilAI>();
    isEnemy = true;
    if (!enemy || !enemy->isBoss) startRoutine(Des());
    hp = currentHp;
}

void HPController::startAsPlayer() {
    currentHp = kPlayerMaxHp;
    showHealth();
    engine::SceneObject* plane = engine::findObject("BGPlan");
    dark = plane ? plane->getComponent<Dark>() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Damage

void HPController::Harm(float damage) {
    if (refusesHealth(damage, "damage")) return;
    if (isDead || object().hasTag("Player")) return;
    const bool aiOn = vigilAI && vigilAI->enabled();
    const bool nurse = object().name() == kNurseName;
    const bool boss = enemy && enemy->isBoss;
    const bool reduced = !aiOn && (nurse || boss);
    const float dealt = reduced ? damage * kDisabledDamageShare : damage;
    const bool wasAlive = currentHp > 0.0f;
    currentHp = std::max(0.0f, currentHp - dealt);
    GameTrace::damageDealt(object(), dealt, currentHp);
    if (wasAlive && currentHp == 0.0f) GameTrace::kill(object(), point);
    // The nurse with her AI off gets no hit reaction; her stand trigger is to answer instead.
    if (!(nurse && !aiOn) && isEnemy) react();
    showHealth();
}

void HPController::Harm(float damage, const engine::Ref<engine::AudioClip>& /*hit*/) {
    if (refusesHealth(damage, "damage")) return;
    currentHp = std::clamp(currentHp - damage, 0.0f, kPlayerMaxHp);
    GameTrace::damageTaken(damage, currentHp);
    playerIsHit = true;
    if (object().hasTag("Player")) {
        showHealth();
        showPlayerHealth();
    }
    if (hited) {
        if (const engine::Ref<engine::AudioClip> clip = engine::AudioClip::pickUniformly(hiteds)) hited->playOneShot(clip);
    }
    if (playerBlood.size() < static_cast<size_t>(kOverlayCount)) return;
    if (engine::SceneObject* shown = playerBlood[static_cast<size_t>(poolIndex)].get()) shown->setActive(false);
    poolIndex = (poolIndex + 1) % kOverlayCount;
    if (engine::SceneObject* next = playerBlood[static_cast<size_t>(poolIndex)].get()) next->setActive(true);
}

float HPController::DamageAt(const engine::Collider& hit, float damage) {
    const std::string& name = hit.object().name();
    return name == "head" || name == "Head" ? 2.0f * damage : damage;
}

void HPController::react() {
    if (enemy && !enemy->hit.empty() && enemy->au &&
        engine::randomSource().range(0, kHitSoundOdds) == kHitSoundOdds - 1) {
        enemy->au->playOneShot(engine::AudioClip::pickUniformly(enemy->hit));
    }
    if (canBeHit && vigilAI) vigilAI->Hit(nullptr, false);
}

bool HPController::refusesHealth(float value, const char* what) const {
    if (std::isfinite(value)) return false;
    engine::log().warning("HPController on \"" + object().name() + "\": refused " + what + " " +
                          engine::numberText(value));
    return true;
}

// ---------------------------------------------------------------------------------------------
// Every frame

void HPController::onFrameStep() {
    if (isEnemy) {
        parkWhenFar();
        // The dying second ends the frame here, so the label stays hidden.
        if (currentHp <= 0.0f && !dieOverOneSecond()) return;
    }
    followHealthLabelSetting();
    if (!object().hasTag("Player")) return;
    if (currentHp <= 0.0f) playerDeathStep();
    if (currentHp == kPlayerMaxHp && isActiveLazer) reviveWhenWhole();
    if (currentHp > 0.0f && playerIsHit) setFade(0.0f);
}

// Far creatures are switched off and handed to the budget, the dying and the dead alike.
void HPController::parkWhenFar() {
    if (!player) return;
    if (engine::distance(player->transform().position(), transform().position()) <= kParkDistance) return;
    if ((enemy && enemy->isBoss) || object().name() == kNurseName) return;
    object().setActive(false);
    if (CheackEnemyNumber* budget = CheackEnemyNumber::Instance()) {
        budget->RemoveEnemyDic(object());
        budget->AddDisableEnemyDic(object(), transform().position());
    }
}

bool HPController::dieOverOneSecond() {
    deadtime += engine::time().frameTime();
    if (isDead) return true;
    if (enemy) {
        enemy->isDead = true;
        enemy->setEnabled(false);
    }
    if (hpText) hpText->object().setActive(false);
    if (vigilAI) {
        vigilAI->setEnabled(true);
        vigilAI->Death(false, nullptr, false);
    }
    if (deadtime < kDyingSeconds) return false;
    payKill();
    return true;
}

// The reward is paid before any sound, so a missing clip never costs the player the credits.
void HPController::payKill() {
    isDead = true;
    ItemManager::AddPoint(point);
    MSGManager::Instance().PointUp.raise(point);
    if (enemy && enemy->isBoss) MSGManager::Instance().Load.raise();
    if (hpText) {
        engine::destroy(hpText->object());
        hpText.reset();
    }
    playKillSound();
}

void HPController::playKillSound() {
    if (enemy && transform().root().object().name() == kNurseName) enemy->DeathSound();
    inp = player ? player->getComponent<InputT2>() : nullptr;
    if (!inp || !inp->au) return;
    const bool boss = enemy && enemy->isBoss;
    const engine::Ref<engine::AudioClip> clip = boss ? inp->pointupboss : engine::AudioClip::pickUniformly(inp->pointup);
    if (clip) inp->au->playOneShot(clip);
}

void HPController::followHealthLabelSetting() {
    if (vigilAI && vigilAI->enabled() && hpText) hpText->object().setActive(FunctionPanelUI::isOpenHp);
}

void HPController::playerDeathStep() {
    if (!isActiveLazer) GameTrace::playerDeath();
    deathTime += engine::time().frameTime();
    MSGManager::Instance().WeaponLazer.raise(false);
    if (stepAu) stepAu->setEnabled(false);
    setFade(deathTime);
    fallOver();
    MSGManager::Instance().restart.raise();
    isActiveLazer = true;
}

void HPController::fallOver() {
    engine::Transform& rig = transform();
    const engine::Vec3 angles = rig.localEulerAngles();
    if (angles.x > kFallenPitch) {
        rig.setLocalEulerAngles({90.0f, 90.0f, angles.z});
    } else {
        rig.setLocalEulerAngles({angles.x + kFallDegreesPerSecond * engine::time().frameTime(), angles.y, angles.z});
    }
}

// The rig stands up again facing the way it fell, so the revived player is on the floor and can
// jump (a jump moves along the rig's up axis).
void HPController::reviveWhenWhole() {
    GameTrace::playerRevival();
    const engine::Vec3 fallen = transform().localEulerAngles();
    transform().setLocalEulerAngles({0.0f, fallen.y, 0.0f});
    setFade(0.0f);
    deathTime = 0.0f;
    MSGManager::Instance().WeaponLazer.raise(true);
    isActiveLazer = false;
    showPlayerHealth();
    callLater("activeStepAu", kStepSoundDelay);
}

void HPController::setFade(float alpha) {
    if (dark && dark->M) dark->M->material().color = {0, 0, 0, alpha};
}

// ---------------------------------------------------------------------------------------------
// Labels and small operations

void HPController::showHealth() {
    if (hpText) hpText->text = engine::numberText(currentHp);
}

void HPController::showPlayerHealth() {
    if (plHpText) plHpText->text = engine::numberText(currentHp);
}

void HPController::Updatehp() {
    if (!hpText) return;
    showHealth();
    if (!isEnemy || !player) return;
    engine::Transform& label = hpText->transform();
    label.lookAt(player->transform().position());
    label.rotate({0.0f, 180.0f, 0.0f});
}

void HPController::hitOn() { canBeHit = true; }

void HPController::hitOff() {
    canBeHit = false;
    Enemy::BigJump = true;
}

void HPController::Hprestart() {
    engine::log().info("重新赋值生命");
    currentHp = hp;
}

void HPController::activeStepAu() {
    if (stepAu) stepAu->setEnabled(true);
}

void HPController::onPause(bool /*paused*/) {
    engine::preferences().setFloat("currentHp", currentHp);
    engine::preferences().save();
}

void HPController::onDestroyed() { MSGManager::Instance().restart.remove(*this, &HPController::Hprestart); }

// ---------------------------------------------------------------------------------------------
// Routines

engine::Routine HPController::DepartBody() {
    fleshParticle = transform().findChild("FleshParticle");
    if (!fleshParticle) co_return;
    engine::SceneObject& gibs = fleshParticle->object();
    gibs.setActive(true);
    if (FlameStar* burst = gibs.getComponent<FlameStar>()) burst->FleshParticle();
    engine::Wait wait = engine::waitSeconds(kDepartSeconds);
    co_await wait;
    if (fleshParticle) fleshParticle->object().setActive(false);
}

engine::Routine HPController::CheckHarm() {
    isHarmEd = true;
    engine::Wait wait = engine::waitSeconds(kHarmEdSeconds);
    co_await wait;
    isHarmEd = false;
}

engine::Routine HPController::weaponsDrop() {
    for (const engine::Ref<engine::SceneObject>& weapon : weapons) {
        if (!weapon) continue;
        weapon->transform().setParent(nullptr, true);
        weapon->addComponent<engine::Rigidbody>();
        if (engine::BoxCollider* box = weapon->getComponent<engine::BoxCollider>()) box->isTrigger = false;
    }
    engine::Wait wait = engine::waitSeconds(kDropSeconds);
    co_await wait;
    for (const engine::Ref<engine::SceneObject>& weapon : weapons) {
        if (weapon) weapon->setActive(false);
    }
}

// A creature that has not moved at all ten seconds after it started is taken out.
engine::Routine HPController::Des() {
    const engine::Vec3 start = transform().position();
    engine::Wait wait = engine::waitSeconds(kStuckSeconds);
    co_await wait;
    const std::string& name = object().name();
    if (engine::lengthSquared(transform().position() - start) < kStillSquared && name != kNurseName &&
        name != kGhostName) {
        engine::destroy(object());
    }
}

engine::Routine HPController::fix() {
    while (true) {
        checkRotation();
        engine::Wait wait = engine::waitSeconds(kRotationTick);
        co_await wait;
    }
}

// A creature found flipped over (its up axis more than 90 degrees from the world's) at five ticks
// is dead; turning about the vertical, however fast, never counts.
void HPController::checkRotation() {
    after = engine::dot(transform().up(), engine::Vec3::up());
    if (after < 0.0f) ++i;
    if (i >= kFlipsToDie) currentHp = 0.0f;
}
