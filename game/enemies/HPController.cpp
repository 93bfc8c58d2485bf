/*
 * Keeps the health of creatures and of the player and carries out what follows when it reaches
 * zero. onStarted splits the two by tag: a creature's health is scaled by the difficulty, the
 * player's is a fixed maximum. The Harm overloads lower currentHp, and onFrameStep acts on the
 * result: a creature dies over one second and then pays its reward, while the player's view fades,
 * the rig falls and the restart message goes out, on which creatures take back their starting
 * health. isDead keeps the payment from repeating, and isActiveLazer marks a player death that has
 * not yet been undone.
 */
#include "game/enemies/HPController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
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
#include "game/framework/BackGround.h"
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
// Compared with a squared length: 1e-10 square metres means a shift of 0.00001 metres, so
// practically any movement counts.
constexpr float kStillSquared = 1e-10f;
constexpr float kRotationTick = 0.1f;
// At one check every 0.1 seconds, a creature has to be found flipped for about half a second in
// all.
constexpr int kFlipsToDie = 5;
constexpr float kDepartSeconds = 1.2f;
constexpr float kHarmEdSeconds = 3.0f;
constexpr float kDropSeconds = 3.0f;

// The integer part of a health value, integer-divided by 100.
int rewardFor(float health) {
    // Converting a float beyond the int range is undefined, so the value is clamped first, to
    // about a thousand million either way. A health of 1250 gives 12 and one of 99 gives 0.
    constexpr float kIntLimit = static_cast<float>(std::numeric_limits<int>::max() / 2);
    return static_cast<int>(std::clamp(health, -kIntLimit, kIntLimit)) / 100;
}

}  // namespace

// The strings are the names by which these members are reached from outside the code's own calls.
// reviveWhenWhole asks for "activeStepAu" by name, so the two spellings must agree.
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
    if (object().name() != kPlayerRigName) {
        engine::Text3D& label = engine::need(*this, hpText, "hpText");
        label.color = kEnemyLabelColor;
        label.transform().setLocalScale({kEnemyLabelScale, kEnemyLabelScale, kEnemyLabelScale});
    }
    player = engine::findObjectWithTag("Player");
    if (object().hasTag("Enemy")) startAsEnemy();
    // Has to follow startAsEnemy, which sets isEnemy.
    if (isEnemy) startRoutine(fix());
    if (object().hasTag("Player")) startAsPlayer();
    // Taken after the start methods have set currentHp, and fixed from then on: a creature
    // starting with 1250 is worth 12 points however it is worn down.
    point = rewardFor(currentHp);
}

void HPController::startAsEnemy() {
    enemy = getComponent<Enemy>();
    MSGManager::Instance().restart.add(*this, &HPController::Hprestart);
    const float starting = bassHp * GameManager::GetDifficulty();
    // Limited to twice the base: a bassHp of 500 at a difficulty of 3 gives 1500, cut to 1000. A
    // product that is not finite is refused, and currentHp keeps the value it had.
    if (!refusesHealth(starting, "starting health")) currentHp = std::max(0.0f, std::min(starting, 2.0f * bassHp));
    showHealth();
    vigilAI = getComponent<VigilAI>();
    isEnemy = true;
    if (!engine::need(*this, enemy, "Enemy").isBoss) startRoutine(Des());
    // The starting health that Hprestart gives back, so it is copied only after currentHp has been
    // settled.
    hp = currentHp;
}

void HPController::startAsPlayer() {
    // The difficulty plays no part here. reviveWhenWhole waits for exactly this value.
    currentHp = kPlayerMaxHp;
    showHealth();
    // None when that object is missing; the fade needs it later.
    engine::SceneObject* plane = engine::optionalLink(engine::findObject("BGPlan"));
    dark = plane ? plane->getComponent<Dark>() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Damage

void HPController::Harm(float damage) {
    if (refusesHealth(damage, "damage")) return;
    // The player is hurt through the other overload only, and a creature whose death has been paid
    // takes no more hits.
    if (isDead || object().hasTag("Player")) return;
    const bool aiOn = engine::need(*this, vigilAI, "VigilAI").enabled();
    const bool nurse = object().name() == kNurseName;
    const bool boss = engine::need(*this, enemy, "Enemy").isBoss;
    // A boss or the nurse with the AI off takes a tenth: 200 becomes 20. Any other creature takes
    // the whole 200 even then.
    const bool reduced = !aiOn && (nurse || boss);
    const float dealt = reduced ? damage * kDisabledDamageShare : damage;
    // isDead is set only after the dying second, so hits can still arrive at zero health. This
    // keeps them from reporting the kill again; the exact comparison with 0 holds because max cuts
    // the value to precisely 0.
    const bool wasAlive = currentHp > 0.0f;
    currentHp = std::max(0.0f, currentHp - dealt);
    GameTrace::damageDealt(object(), dealt, currentHp);
    if (wasAlive && currentHp == 0.0f) GameTrace::kill(object(), point);
    // The nurse with her AI off gets no hit reaction; her stand trigger is to answer instead.
    if (!(nurse && !aiOn) && isEnemy) react();
    showHealth();
}

// The clip passed in is ignored; the sound comes from hiteds. Health is kept between 0 and the
// maximum, so 300 damage at 250 leaves 0 and a negative damage cannot heal past the top.
void HPController::Harm(float damage, const engine::Ref<engine::AudioClip>& /*hit*/) {
    if (refusesHealth(damage, "damage")) return;
    currentHp = std::clamp(currentHp - damage, 0.0f, kPlayerMaxHp);
    GameTrace::damageTaken(damage, currentHp);
    playerIsHit = true;
    if (object().hasTag("Player")) {
        showHealth();
        showPlayerHealth();
    }
    const engine::Ref<engine::AudioClip> hurt = engine::AudioClip::pickUniformly(hiteds);
    // The clip is required, so hiteds has to hold at least one; health and labels are already up
    // to date at this point.
    engine::need(*this, hited, "hited").playOneShot(engine::need(*this, hurt, "hiteds"));
    // The old overlay goes off before the index moves on, so one overlay shows at a time: 0, 1, 2,
    // then 0 again.
    overlay().setActive(false);
    poolIndex = (poolIndex + 1) % kOverlayCount;
    overlay().setActive(true);
}

// A null object and an object without an HPController both count as not living.
bool HPController::Living(const engine::SceneObject* object) {
    const HPController* health = object ? object->getComponent<HPController>() : nullptr;
    return health && health->currentHp > 0.0f;
}

// Doubles the damage, 50 to 100, for a collider named exactly "head" or "Head"; other spellings
// count as the body.
float HPController::DamageAt(const engine::Collider& hit, float damage) {
    const std::string& name = hit.object().name();
    return name == "head" || name == "Head" ? 2.0f * damage : damage;
}

engine::SceneObject& HPController::overlay() const {
    // poolIndex runs from 0 to 2, so three entries make each indexed read valid.
    if (playerBlood.size() < static_cast<size_t>(kOverlayCount)) throw engine::MissingLink(*this, "playerBlood");
    return engine::need(*this, playerBlood[static_cast<size_t>(poolIndex)], "playerBlood");
}

void HPController::react() {
    Enemy& body = engine::need(*this, enemy, "Enemy");
    if (!body.hit.empty() && engine::randomSource().range(0, kHitSoundOdds) == kHitSoundOdds - 1) {
        engine::need(body, body.au, "au").playOneShot(engine::AudioClip::pickUniformly(body.hit));
    }
    // canBeHit holds back only the AI's reaction; the damage and the sound come regardless.
    if (canBeHit) engine::need(*this, vigilAI, "VigilAI").Hit(nullptr, false);
}

bool HPController::refusesHealth(float value, const char* what) const {
    // True tells the caller to drop the value. A NaN in currentHp would compare false with
    // everything, so the creature or player would never be found at zero.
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
    // Only exactly full health ends a death; a partial refill leaves isActiveLazer set and the rig
    // lying down.
    if (currentHp == kPlayerMaxHp && isActiveLazer) reviveWhenWhole();
    // Once the player has been hit, the fade is cleared every frame while health remains.
    if (currentHp > 0.0f && playerIsHit) setFade(0.0f);
}

// Far creatures are switched off and handed to the budget, the dying and the dead alike.
void HPController::parkWhenFar() {
    const engine::Vec3 playerAt = engine::need(*this, player, "player").transform().position();
    if (engine::distance(playerAt, transform().position()) <= kParkDistance) return;
    // Bosses and the nurse stay in the scene however far away the player goes.
    if (engine::need(*this, enemy, "Enemy").isBoss || object().name() == kNurseName) return;
    object().setActive(false);
    CheackEnemyNumber& budget = engine::need(*this, CheackEnemyNumber::instance, "CheackEnemyNumber::instance");
    // The creature leaves the budget's one list and joins the other together with its position,
    // which is taken where it was switched off.
    budget.RemoveEnemyDic(object());
    budget.AddDisableEnemyDic(object(), transform().position());
}

// Called every frame at zero health. It returns false during the dying second, which ends the
// caller's frame, and true once the death has been paid.
bool HPController::dieOverOneSecond() {
    deadtime += engine::time().frameTime();
    if (isDead) return true;
    Enemy& body = engine::need(*this, enemy, "Enemy");
    // Enemy::GetKilled may have set the flag and stopped the music already; then this part is
    // skipped.
    if (!body.isDead) {
        engine::need(body, body.bgm, "bgm").isBoss = false;  // any creature's death ends the boss music
        body.isDead = true;
    }
    // The Enemy component switches the AI off when the player is out of reach. It is disabled
    // before the AI is turned on below, so that it cannot stop the death halfway.
    body.setEnabled(false);
    engine::need(*this, hpText, "hpText").object().setActive(false);
    VigilAI& ai = engine::need(*this, vigilAI, "VigilAI");
    ai.setEnabled(true);
    ai.Death(false, nullptr, false);
    if (deadtime < kDyingSeconds) return false;
    payKill();
    return true;
}

// The reward is paid before any sound, so a missing clip never costs the player the credits.
void HPController::payKill() {
    // Set before anything that can fail, so a missing link further down cannot lead to a second
    // payment on the next frame.
    isDead = true;
    ItemManager::AddPoint(point);
    MSGManager::Instance().PointUp.raise(point);
    if (engine::need(*this, enemy, "Enemy").isBoss) {
        GameTrace::bossKilled(object());
        MSGManager::Instance().Load.raise();
    }
    engine::destroy(engine::need(*this, hpText, "hpText").object());
    // With the link emptied, followHealthLabelSetting and Updatehp find no label and leave it
    // alone.
    hpText.reset();
    playKillSound();
}

void HPController::playKillSound() {
    Enemy& body = engine::need(*this, enemy, "Enemy");
    // The name is read from the root object here, so the nurse is also recognised when this
    // component sits on one of her children.
    if (transform().root().object().name() == kNurseName) body.DeathSound();
    inp = engine::need(*this, player, "player").getComponent<InputT2>();
    const InputT2& controller = engine::need(*this, inp, "player's InputT2");
    if (!body.isBoss && controller.pointup.empty()) return;  // a pick from an empty list plays nothing
    const engine::Ref<engine::AudioClip> clip =
        body.isBoss ? controller.pointupboss : engine::AudioClip::pickUniformly(controller.pointup);
    engine::need(controller, controller.au, "au")
        .playOneShot(engine::need(controller, clip, body.isBoss ? "pointupboss" : "pointup"));
}

// Only a creature's label, and only while it has one: the player has no AI, and a paid-for
// creature's label is gone.
void HPController::followHealthLabelSetting() {
    const VigilAI* ai = engine::optionalLink(vigilAI);
    engine::Text3D* label = engine::optionalLink(hpText);
    if (ai && ai->enabled() && label) label->object().setActive(FunctionPanelUI::isOpenHp);
}

void HPController::playerDeathStep() {
    // The flag is raised at the end of this method, so only the first frame of a death is reported
    // although the method runs every frame at zero health.
    if (!isActiveLazer) GameTrace::playerDeath();
    deathTime += engine::time().frameTime();
    MSGManager::Instance().WeaponLazer.raise(false);
    engine::need(*this, stepAu, "stepAu").setEnabled(false);
    // The seconds since death serve directly as opacity: half black after 0.5 seconds, fully black
    // after 1.
    setFade(deathTime);
    fallOver();
    // Each creature listening answers with Hprestart and goes back to its starting health.
    MSGManager::Instance().restart.raise();
    isActiveLazer = true;
}

void HPController::fallOver() {
    engine::Transform& rig = transform();
    const engine::Vec3 angles = rig.localEulerAngles();
    // At 180 degrees a second the rig passes 85 after about 0.47 seconds and is then set flat at
    // 90. The step depends on the frame time, so the fall takes equally long at any frame rate.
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
    // Lowering the flag ends the revival: the next frame at full health does not come here again,
    // and the next death is reported anew.
    isActiveLazer = false;
    showPlayerHealth();
    // The step sound that playerDeathStep switched off comes back 0.2 seconds after the rig is
    // upright.
    callLater("activeStepAu", kStepSoundDelay);
}

void HPController::setFade(float alpha) {
    // dark is looked up only in startAsPlayer, so this works for the player alone and only if the
    // "BGPlan" object was found with its Dark.
    const Dark& fade = engine::need(*this, dark, "BGPlan's Dark");
    engine::need(fade, fade.M, "M").material().color = {0, 0, 0, alpha};
}

// ---------------------------------------------------------------------------------------------
// Labels and small operations

void HPController::showHealth() { engine::need(*this, hpText, "hpText").text = engine::numberText(currentHp); }

void HPController::showPlayerHealth() {
    engine::need(*this, plHpText, "plHpText").text = engine::numberText(currentHp);
}

// Writes the label only when there is one (a paid-for creature's is gone).
void HPController::Updatehp() {
    engine::Text3D* label = engine::optionalLink(hpText);
    if (!label) return;
    showHealth();
    if (!isEnemy) return;
    // lookAt aims the label at the player, and the half turn about the vertical then brings the
    // side the text is read from round to the player.
    label->transform().lookAt(engine::need(*this, player, "player").transform().position());
    label->transform().rotate({0.0f, 180.0f, 0.0f});
}

// Lets react pass hits on to the AI again, until hitOff.
void HPController::hitOn() { canBeHit = true; }

void HPController::hitOff() {
    canBeHit = false;
    // Announces a big leap's strike to all readers of the shared flag; Enemy::swinging takes it
    // back.
    Enemy::BigJump = true;
}

void HPController::Hprestart() {
    engine::log().info("重新赋值生命");
    // Only the health goes back; isDead and the label are left as they are.
    currentHp = hp;
}

void HPController::activeStepAu() { engine::need(*this, stepAu, "stepAu").setEnabled(true); }

void HPController::onPause(bool /*paused*/) {
    engine::preferences().setFloat("currentHp", currentHp);
    engine::preferences().save();
}

// Pairs with the add in startAsEnemy, so the message does not call into a component that is gone.
void HPController::onDestroyed() { MSGManager::Instance().restart.remove(*this, &HPController::Hprestart); }

// ---------------------------------------------------------------------------------------------
// Routines

engine::Routine HPController::DepartBody() {
    // Looked up by name at each call, so the child has to be called exactly "FleshParticle".
    fleshParticle = transform().findChild("FleshParticle");
    engine::SceneObject& gibs = engine::need(*this, fleshParticle, "FleshParticle").object();
    gibs.setActive(true);
    engine::need(*this, gibs.getComponent<FlameStar>(), "FleshParticle's FlameStar").FleshParticle();
    engine::Wait wait = engine::waitSeconds(kDepartSeconds);
    co_await wait;
    // Resolved again through the link, since the child may have been destroyed during the wait.
    engine::need(*this, fleshParticle, "FleshParticle").object().setActive(false);
}

engine::Routine HPController::CheckHarm() {
    isHarmEd = true;
    engine::Wait wait = engine::waitSeconds(kHarmEdSeconds);
    co_await wait;
    isHarmEd = false;
}

engine::Routine HPController::weaponsDrop() {
    for (const engine::Ref<engine::SceneObject>& link : weapons) {
        engine::SceneObject& weapon = engine::need(*this, link, "weapons");
        // Three steps make a held weapon a loose one: off the hand, a rigid body so that it falls,
        // and a solid collider so that it lands on the ground instead of passing through.
        weapon.transform().setParent(nullptr, true);
        weapon.addComponent<engine::Rigidbody>();
        engine::need(*this, weapon.getComponent<engine::BoxCollider>(), "weapon's BoxCollider").isTrigger = false;
    }
    engine::Wait wait = engine::waitSeconds(kDropSeconds);
    co_await wait;
    // The dropped weapons are switched off after 3 seconds and not destroyed, so the links stay
    // valid.
    for (const engine::Ref<engine::SceneObject>& link : weapons) engine::need(*this, link, "weapons").setActive(false);
}

// A creature that has not moved at all ten seconds after it started is taken out.
engine::Routine HPController::Des() {
    const engine::Vec3 start = transform().position();
    engine::Wait wait = engine::waitSeconds(kStuckSeconds);
    co_await wait;
    const std::string& name = object().name();
    // Compares only where the creature stood at the start and where it stands ten seconds later.
    // The nurse and the ghost may stand still, and bosses never start this routine.
    if (engine::lengthSquared(transform().position() - start) < kStillSquared && name != kNurseName &&
        name != kGhostName) {
        engine::destroy(object());
    }
}

engine::Routine HPController::fix() {
    while (true) {
        checkRotation();
        // The wait hands the frame back; without it the endless loop would never return.
        engine::Wait wait = engine::waitSeconds(kRotationTick);
        co_await wait;
    }
}

// A creature found flipped over (its up axis more than 90 degrees from the world's) at five ticks
// is dead; turning about the vertical, however fast, never counts.
void HPController::checkRotation() {
    // The dot product of the two up axes is 1 when upright, 0 when lying on a side and -1 when
    // upside down.
    after = engine::dot(transform().up(), engine::Vec3::up());
    // The count is not reset by an upright tick, so the five need not follow one another.
    if (after < 0.0f) ++i;
    // Only the health is set here; the next onFrameStep finds it at zero and runs the usual death.
    if (i >= kFlipsToDie) currentHp = 0.0f;
}
