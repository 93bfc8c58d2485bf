// The creature's animation events and the routines they start: leaps, grabs and bites, hammer
// blows, roars, trails, the hand hitbox and sounds.

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/animation/RotationConstraint.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Link.h"
#include "engine/core/World.h"
#include "engine/data/AudioClip.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Light.h"
#include "game/enemies/BigMutantCheackBox.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/HPController.h"
#include "game/enemies/ai/VigilAI.h"
#include "game/framework/BackGround.h"
#include "game/framework/GameManager.h"
#include "game/player/InputT2.h"

namespace {

constexpr const char* kHammerCreature = "Big Mutant";
// Each of the four bites is followed by this wait, so a grab that runs to its end asks for 4 × 100
// = 400 damage and refuses firing for about 1.6 seconds.
constexpr float kBiteSeconds = 0.4f;
constexpr int kBites = 4;
constexpr float kBiteDamage = 100.0f;
constexpr float kBackStartSeconds = 3.0f;
constexpr float kBackEndSeconds = 2.5f;
constexpr float kBigLeapCheckDelay = 0.4f;
// The ray is longer than the landing distance, so a clear ray leaves room beyond the landing
// point: 1.2 - 0.9 = 0.3 metres ahead, and 1.5 - 1.2 = 0.3 behind. Change each pair together.
constexpr float kProbeAhead = 1.2f;   // metres of the big leap's forward ray
constexpr float kLandAhead = 0.9f;
constexpr float kProbeBehind = 1.5f;
constexpr float kLandBehind = 1.2f;
// Starting 3 metres up and reaching 5 metres down, the ray finds ground from 3 metres above the
// hammer to 2 metres below it, even when the hammer has sunk into the floor.
constexpr float kHammerRise = 3.0f;   // metres above a hammer its ground ray starts
constexpr float kHammerRay = 5.0f;
// The blow effects lie at a turn of -90 radians about x, as the effects were made.
constexpr engine::Quat kBlowRotation{-0.8509035f, 0.0f, 0.0f, 0.52532196f};
// Four steps of 0.5 take the light from 2.0 to exactly 0 in two seconds, so intensity, fade and
// step count have to be changed together.
constexpr float kFlashIntensity = 2.0f;
constexpr float kFlashFade = 0.5f;    // intensity lost every half second
constexpr float kFlashStep = 0.5f;    // seconds
constexpr int kFlashSteps = 4;
constexpr float kRoarEnds = 0.9f;     // the fraction of the animation's pass at which the roar ends
constexpr int kAttackSoundOdds = 3;
constexpr int kBreathSoundOdds = 8;
constexpr float kFallSoundDelay = 0.7f;
constexpr float kBackwardsSpeed = -0.5f;
constexpr float kResetDelayShare = 1.5f;  // of the animation's normalized time, in seconds

// While it lives, the player cannot fire; the last bite to end gives firing back, also when its
// routine is cut short by the biter leaving the scene.
class FireHold {
public:
    explicit FireHold(InputT2& input) : input_(&input) {
        // The count is shared by all creatures, so it tells how many bites are under way and not
        // whose they are.
        ++Enemy::bitesHoldingFire;
        input.canattack = false;
    }
    // A copy would lower the count on its end without ever having raised it, and firing would come
    // back too early.
    FireHold(const FireHold&) = delete;
    FireHold& operator=(const FireHold&) = delete;
    ~FireHold() {
        // With two biters the count goes from 2 to 1 and firing stays refused; the second end
        // takes it to 0 and gives firing back. The test keeps the count from going below zero if
        // it was set to 0 in the meantime.
        if (Enemy::bitesHoldingFire > 0) Enemy::bitesHoldingFire = Enemy::bitesHoldingFire - 1;
        if (Enemy::bitesHoldingFire > 0) return;
        // The player's input may be gone by the time the bite ends, so the link is tested and not
        // required.
        if (InputT2* input = input_.get()) input->canattack = true;
    }

private:
    engine::Ref<InputT2> input_;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Leaps and grabs

void Enemy::startJump() {
    // The starting point is stored before the leap is flagged as begun, so nothing sees jumpStart
    // with the previous leap's position.
    lastPos = transform().position();
    bodyMoving(false);
    jumpStart = true;
}

// Clears the flags only. The leap's clock and the bodyMoving switch stay as they are, unlike in
// FemMutantStopJump and stopJump2.
void Enemy::StopJump() {
    jumpStart = false;
    jumpback = false;
}

// Ends a leap or a backward leap completely: the clock goes back to 0 for the next one, and the
// bodyMoving(false) of startJump is undone.
void Enemy::FemMutantStopJump() {
    jumpStart = false;
    jumpback = false;
    time = 0.0f;
    bodyMoving(true);
}

// Ends a small or a big leap, whichever was running, and leaves jumpback untouched.
void Enemy::stopJump2() {
    bodyMoving(true);
    time = 0.0f;
    jumpStart = false;
    bigJumpstart = false;
}

// 0 begins the backward leap and any other value ends it. Both rewind the clock, but only the end
// calls bodyMoving.
void Enemy::JumpBack(int i) {
    if (i == 0) {
        jumpback = true;
    } else {
        jumpback = false;
        bodyMoving(true);
    }
    time = 0.0f;
}

void Enemy::back() { startRoutine(backRoutine()); }

// The timed form of JumpBack: after 3 seconds the backward leap begins, and 2.5 seconds later
// JumpBack(1) ends it, 5.5 seconds after the event.
engine::Routine Enemy::backRoutine() {
    engine::Wait toStart = engine::waitSeconds(kBackStartSeconds);
    co_await toStart;
    time = 0.0f;
    jumpback = true;
    engine::Wait toEnd = engine::waitSeconds(kBackEndSeconds);
    co_await toEnd;
    JumpBack(1);
}

void Enemy::BigstartAttack() {
    lastPos = transform().position();
    // The landing point is taken once, as the leap begins, so the player can step away from it.
    // The player_camera2 link is required only when the crate flag is down.
    lastplayerPos = BigMutantCheackBox::isCheackBox
                        ? RetPoint()
                        : engine::need(*this, player_camera2, "player_camera2").transform().position();
    bodyMoving(false);
    bigJumpstart = true;
}

// Tries the two directions in order, and only colliders on the "Cover" layer block them. With the
// probe at x = 0 facing +x, a clear way ahead gives x = 0.9; cover within 1.2 metres ahead but
// none within 1.5 behind gives x = -1.2.
engine::Vec3 Enemy::RetPoint() const {
    const engine::Transform& probe = engine::need(*this, CamearPoint, "CamearPoint");
    const unsigned cover = engine::Layers::mask({"Cover"});
    const engine::Vec3 from = probe.position();
    const engine::Vec3 ahead = probe.forward();
    engine::RayHit hit;
    if (!engine::raycast(from, ahead, kProbeAhead, hit, cover)) return from + ahead * kLandAhead;
    if (!engine::raycast(from, -ahead, kProbeBehind, hit, cover)) return from - ahead * kLandBehind;
    return transform().position();
}

void Enemy::CheackBox() {
    // The crate flag is read now and not again when the delayed call runs, so a change within
    // those 0.4 seconds does not cancel the second leap.
    if (BigMutantCheackBox::isCheackBox) callLater("BigJumpAtk", kBigLeapCheckDelay);
}

void Enemy::BigJumpAtk() {
    if (!ani) ani = getComponent<engine::Animator>();
    VigilAI& own = engine::need(*this, ai, "ai");
    // The animator and the AI are put into the state of the same name together, so that the AI's
    // state matches the animation being played.
    engine::need(*this, own.anim, "ai.anim").play("Warhammer_Jump_Attack");
    own.ChangeState("Warhammer_Jump_Attack");
    engine::log().info("再次跳跃攻击");
    // The crate flag is shared by all. With isCheackBoxFalse at its default this lowers it, so the
    // next CheackBox asks for no further leap unless the flag is raised again.
    BigMutantCheackBox::isCheackBox = isCheackBoxFalse;
}

void Enemy::onCatch() {
    // As a child of the leap target the creature moves along with it for as long as it holds on;
    // notCatch takes it off again.
    transform().setParent(&leapTarget(), true);
    OnCatch = true;
}

void Enemy::notCatch() {
    OnCatch = false;
    transform().setParent(nullptr, true);
}

// ---------------------------------------------------------------------------------------------
// The bite

void Enemy::bit() { startRoutine(Bit()); }

engine::Routine Enemy::Bit() {
    if (!attack.empty()) engine::need(*this, au, "au").playOneShot(attack.front());  // an empty list plays nothing
    // The hold is a local of the routine, so it lasts across the waits and ends with the routine,
    // whether the four bites finish or the routine is dropped halfway.
    const FireHold hold(engine::need(*this, InputT2::instrance, "InputT2::instrance"));
    for (int i = 0; i < kBites; ++i) {
        // Turned anew before each bite, so the creature keeps facing a player who moves in
        // between.
        transform().lookAt(leapTarget().position());
        // This is the two-argument Harm, the one that works on the player. It ignores its clip and
        // plays one of the player's own hurt sounds, so an empty reference is enough here.
        engine::need(*this, playerhp, "playerhp").Harm(kBiteDamage, engine::Ref<engine::AudioClip>{});
        engine::Wait apart = engine::waitSeconds(kBiteSeconds);
        co_await apart;
    }
}

// ---------------------------------------------------------------------------------------------
// Hammer blows and breath

void Enemy::placeOnGround(engine::SceneObject& effect, const engine::SceneObject& hammer) {
    // Taken off its parent, the effect stays where the blow landed while the creature moves on.
    effect.transform().setParent(nullptr, true);
    engine::RayHit hit;
    const engine::Vec3 above = hammer.transform().position() + engine::Vec3{0.0f, kHammerRise, 0.0f};
    // With the hammer at y = 1 the ray runs from y = 4 to y = -1, so a floor at 0 is found and the
    // effect is put on it. Without a hit the effect keeps the position it had.
    if (engine::raycast(above, engine::Vec3::down(), kHammerRay, hit, engine::Layers::mask({"Level"}))) {
        effect.transform().setPosition(hit.point);
    }
    effect.transform().setRotation(kBlowRotation);
    // Switched on last, so the effect first shows in its final place and turn.
    effect.setActive(true);
}

void Enemy::HummerHitGrund() {
    // The list is filled outside the code, so its size is checked before the two indexed reads
    // below.
    if (vfx.size() < 2) throw engine::MissingLink(*this, "vfx");
    placeOnGround(engine::need(*this, vfx[0], "vfx"), engine::need(*this, weapon1, "weapon1"));
    placeOnGround(engine::need(*this, vfx[1], "vfx"), engine::need(*this, weapon2, "weapon2"));
    startRoutine(Light());
    engine::need(*this, au, "au").playOneShot(hitg);
}

// The one-hammer blow, for the creature of exactly that name. It puts the second effect under the
// first weapon and flashes light2 alone.
void Enemy::HummerHitGrund1() {
    if (object().name() != kHammerCreature) return;
    if (vfx.size() < 2) throw engine::MissingLink(*this, "vfx");
    placeOnGround(engine::need(*this, vfx[1], "vfx"), engine::need(*this, weapon1, "weapon1"));
    startRoutine(Light1());
    engine::need(*this, au, "au").playOneShot(hitg);
}

void Enemy::flash(engine::Light& light) { light.intensity = kFlashIntensity; }

// Both lights go 2.0, 1.5, 1.0, 0.5, 0, one step every half second. The links are resolved again
// after each wait, since a light may have gone in the meantime.
engine::Routine Enemy::Light() {
    flash(engine::need(*this, light1, "light1"));
    flash(engine::need(*this, light2, "light2"));
    for (int i = 0; i < kFlashSteps; ++i) {
        engine::Wait step = engine::waitSeconds(kFlashStep);
        co_await step;
        engine::need(*this, light1, "light1").intensity -= kFlashFade;
        engine::need(*this, light2, "light2").intensity -= kFlashFade;
    }
}

engine::Routine Enemy::Light1() {
    flash(engine::need(*this, light2, "light2"));
    for (int i = 0; i < kFlashSteps; ++i) {
        engine::Wait step = engine::waitSeconds(kFlashStep);
        co_await step;
        engine::need(*this, light2, "light2").intensity -= kFlashFade;
    }
}

void Enemy::AcidBreath() {
    engine::need(*this, iceBall, "iceBall").setActive(true);
    engine::need(*this, au, "au").playOneShot(hitg);
}

// ---------------------------------------------------------------------------------------------
// The roar

// A name that is none of the game data's curves starts nothing.
void Enemy::StratRoar(const std::string& Ani) {
    const engine::AnimationCurve* curve =
        engine::need(*this, GameManager::Instance, "GameManager::Instance").curveByName(Ani);
    // Roar takes the curve by value, so the routine keeps its own copy for all the frames it runs.
    if (curve) startRoutine(Roar(*curve));
}

// One constraint a frame takes the curve's weight at the animation's point in its pass; after the
// last all go back to 0, until the pass is nine tenths through.
engine::Routine Enemy::Roar(engine::AnimationCurve curve) {
    // Needed for the loop below: its only wait is inside the pass over the constraints, so with an
    // empty list it would spin without ever giving the frame back.
    if (r.empty()) co_return;
    while (true) {
        const float passed = engine::need(*this, myAnim, "myAnim").currentState(0).normalizedTime;
        // Drops the whole passes of a looping animation: 2.35 becomes 0.35, the point within the
        // current pass.
        const float fraction = passed - std::floor(passed);
        // Tested only between rounds over the constraints, when all weights are back at 0, so the
        // roar never ends with a head still turned.
        if (fraction >= kRoarEnds) co_return;
        for (const engine::Ref<engine::RotationConstraint>& constraint : r) {
            // The fraction is read once a round, so all constraints get the same weight, each one
            // frame after the one before.
            engine::need(*this, constraint, "r").weight = curve.evaluate(fraction);
            engine::Wait next = engine::waitFrame();
            co_await next;
        }
        for (const engine::Ref<engine::RotationConstraint>& constraint : r) engine::need(*this, constraint, "r").weight = 0.0f;
    }
}

// The idle sound is one of the optional parts.
void Enemy::Roar() {
    if (engine::SceneObject* idle = engine::optionalLink(IdleSound)) idle->setActive(false);
    engine::need(*this, au, "au").play();
}

void Enemy::Roarattack() { engine::need(*this, au, "au").play(); }

void Enemy::Austop() { engine::need(*this, au, "au").stop(); }

void Enemy::FlyAUstop() { engine::need(*this, flyau, "flyau").stop(); }

// ---------------------------------------------------------------------------------------------
// Sounds, trails and the hitbox; an empty clip list is one of the optional parts and plays nothing.

void Enemy::DeathSound() {
    if (death.empty()) return;
    engine::need(*this, au, "au").playOneShot(engine::AudioClip::pickUniformly(death));
}

void Enemy::AttackSound() {
    // One event in three, on average, makes a sound.
    if (!Random(kAttackSoundOdds) || attack.empty()) return;
    engine::need(*this, au, "au").playOneShot(engine::AudioClip::pickUniformly(attack));
}

// Without a source there is nothing to breathe on.
void Enemy::BreathSound() {
    engine::AudioSource* source = engine::optionalLink(au);
    // The source is tested first, so a creature without one neither draws a chance nor plays;
    // otherwise about one event in eight sounds.
    if (!source || !Random(kBreathSoundOdds) || idel.empty()) return;
    source->playOneShot(engine::AudioClip::pickUniformly(idel));
}

void Enemy::bluntAttackSound() { engine::need(*this, au, "au").playOneShot(blunt); }

void Enemy::step() { engine::need(*this, deathed, "deathed").playOneShot(steps); }

void Enemy::dearthgound() { startRoutine(fall()); }

engine::Routine Enemy::fall() {
    engine::Wait wait = engine::waitSeconds(kFallSoundDelay);
    co_await wait;
    // Plays the source's own clip, while step sends its clip through the same source as a
    // one-shot.
    engine::need(*this, deathed, "deathed").play();
}

void Enemy::swinging() {
    // The swing settles the pending strike that HPController::hitOff announced. The flag is shared
    // by all creatures.
    BigJump = false;
    engine::need(*this, weapon, "weapon").play();
}

// Trails are among the optional parts.
void Enemy::TrailOn() {
    if (engine::SceneObject* t = engine::optionalLink(trail)) t->setActive(true);
    if (engine::SceneObject* t = engine::optionalLink(trail1)) t->setActive(true);
}

void Enemy::TrailOff() {
    if (engine::SceneObject* t = engine::optionalLink(trail)) t->setActive(false);
    if (engine::SceneObject* t = engine::optionalLink(trail1)) t->setActive(false);
}

void Enemy::HANDON() { engine::need(*this, HAND, "HAND").setEnabled(true); }

void Enemy::HANDOFF() { engine::need(*this, HAND, "HAND").setEnabled(false); }

void Enemy::resetAttack() {
    engine::Animator& animator = engine::need(*this, myAnim, "myAnim");
    animator.setFloat("MultiplierSpeed", kBackwardsSpeed);
    // The further the animation has run, the longer it plays backwards: at a normalized time of
    // 0.4 the reset comes after 1.5 × 0.4 = 0.6 seconds.
    callLater("reset", kResetDelayShare * animator.currentState(0).normalizedTime);
}

void Enemy::reset() { engine::need(*this, myAnim, "myAnim").setFloat("MultiplierSpeed", 1.0f); }

void Enemy::AiOn() {
    // The agent comes on before the AI, so it is already enabled when the AI starts again.
    engine::need(*this, nav, "nav").setEnabled(true);
    engine::need(*this, ai, "ai").setEnabled(true);
}

void Enemy::GetKilled() {
    // A second call changes nothing. Health is not touched here; the dying step in HPController
    // sees isDead already set and skips its own music step.
    if (isDead) return;
    engine::need(*this, bgm, "bgm").isBoss = false;
    isDead = true;
}
