/*
 * Runs a creature around its AI: timed path checks store their answers in IsPathReachable and
 * isExceedMostDis, and the frame step reads them to switch the AI on or off. onStarted looks up
 * the player, the music and the leap target that later steps rely on, while enabling and disabling
 * start and stop the two checks. The frame step also times the grab, drives the boss music, moves
 * the creature during leaps and destroys it once the game is over. Bosses skip the checks and the
 * gating, and their reachable flag serves the music instead.
 */
#include "game/enemies/Enemy.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/animation/RotationConstraint.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/World.h"
#include "engine/data/AudioClip.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Light.h"
#include "game/enemies/CheackEnemyNumber.h"
#include "game/enemies/HPController.h"
#include "game/enemies/ai/VigilAI.h"
#include "game/framework/BackGround.h"
#include "game/framework/DevelopmentKeys.h"
#include "game/level/Enter.h"
#include "game/player/CheackForwor.h"
#include "game/player/CheckTallBox.h"

namespace {

// These are compared with the object's whole name, so renaming an object in a scene, even by a
// suffix, takes its exception away.
constexpr const char* kNurseName = "Nurse_Type";
constexpr const char* kGrabberName = "FemMutant_NoHair";
constexpr const char* kSparedOnWin = "Doctor_Rig";
constexpr float kSightLevel = 6.0f;          // metres above and below
constexpr float kReachableEvery = 0.8f;      // seconds
constexpr float kDistanceFirst = 1.0f;
constexpr float kDistanceEvery = 0.5f;
constexpr float kChainResetDelay = 0.1f;
constexpr float kBossMusicReach = 20.0f;     // metres
constexpr float kLeapArrival = 0.5f;         // metres from "jumpPos5"
constexpr float kGrabSeconds = 5.0f;

}  // namespace

void Enemy::describe(engine::ClassBuilder& b) {
    b.field("au", &Enemy::au);
    b.field("player_camera2", &Enemy::player_camera2);
    b.field("CamearPoint", &Enemy::CamearPoint);
    b.field("isBoss", &Enemy::isBoss);
    b.field("isDead", &Enemy::isDead);
    b.field("IsPathReachable", &Enemy::IsPathReachable);
    b.field("TimeJume", &Enemy::TimeJume);
    b.field("isHurt", &Enemy::isHurt);
    b.field("hurtTime", &Enemy::hurtTime);
    b.field("IsConducted", &Enemy::IsConducted);
    b.field("meshfilter", &Enemy::meshfilter);
    b.field("HAND", &Enemy::HAND);
    b.field("weapon1", &Enemy::weapon1);
    b.field("weapon2", &Enemy::weapon2);
    b.field("vfx", &Enemy::vfx);
    b.field("light1", &Enemy::light1);
    b.field("light2", &Enemy::light2);
    b.field("iceBall", &Enemy::iceBall);
    b.field("idel", &Enemy::idel);
    b.field("attack", &Enemy::attack);
    b.field("death", &Enemy::death);
    b.field("hit", &Enemy::hit);
    b.field("hitg", &Enemy::hitg);
    b.field("blunt", &Enemy::blunt);
    b.field("steps", &Enemy::steps);
    b.field("IdleSound", &Enemy::IdleSound);
    b.field("deathed", &Enemy::deathed);
    b.field("weapon", &Enemy::weapon);
    b.field("flyau", &Enemy::flyau);
    b.field("trail", &Enemy::trail);
    b.field("trail1", &Enemy::trail1);
    b.field("r", &Enemy::r);
    b.field("isCheackBoxFalse", &Enemy::isCheackBoxFalse);

    b.method("CheackIsPathReachable", &Enemy::CheackIsPathReachable);
    b.method("CheackDistanceT", &Enemy::CheackDistanceT);
    b.method("ResetInChainAttacked", &Enemy::ResetInChainAttacked);
    b.method("startJump", &Enemy::startJump);
    b.method("StopJump", &Enemy::StopJump);
    b.method("FemMutantStopJump", &Enemy::FemMutantStopJump);
    b.method("stopJump2", &Enemy::stopJump2);
    b.method("JumpBack", &Enemy::JumpBack);
    b.method("back", &Enemy::back);
    b.method("BigstartAttack", &Enemy::BigstartAttack);
    b.method("CheackBox", &Enemy::CheackBox);
    b.method("BigJumpAtk", &Enemy::BigJumpAtk);
    b.method("startAttack", &Enemy::startAttack);
    b.method("endAttack", &Enemy::endAttack);
    b.method("bit", &Enemy::bit);
    b.method("onCatch", &Enemy::onCatch);
    b.method("notCatch", &Enemy::notCatch);
    b.method("HummerHitGrund", &Enemy::HummerHitGrund);
    b.method("HummerHitGrund1", &Enemy::HummerHitGrund1);
    b.method("AcidBreath", &Enemy::AcidBreath);
    b.method("StratRoar", &Enemy::StratRoar);
    // Roar needs the cast to pick the overload that takes no arguments.
    b.method("Roar", static_cast<void (Enemy::*)()>(&Enemy::Roar));
    b.method("Roarattack", &Enemy::Roarattack);
    b.method("Austop", &Enemy::Austop);
    b.method("FlyAUstop", &Enemy::FlyAUstop);
    b.method("DeathSound", &Enemy::DeathSound);
    b.method("AttackSound", &Enemy::AttackSound);
    b.method("BreathSound", &Enemy::BreathSound);
    b.method("bluntAttackSound", &Enemy::bluntAttackSound);
    b.method("step", &Enemy::step);
    b.method("dearthgound", &Enemy::dearthgound);
    b.method("swinging", &Enemy::swinging);
    b.method("TrailOn", &Enemy::TrailOn);
    b.method("TrailOff", &Enemy::TrailOff);
    b.method("HANDON", &Enemy::HANDON);
    b.method("HANDOFF", &Enemy::HANDOFF);
    b.method("resetAttack", &Enemy::resetAttack);
    b.method("reset", &Enemy::reset);
    b.method("AiOn", &Enemy::AiOn);
    b.method("GetKilled", &Enemy::GetKilled);
    b.routine("Bit", &Enemy::Bit);
    b.routine("Light", &Enemy::Light);
    b.routine("Light1", &Enemy::Light1);
    b.routine("fall", &Enemy::fall);
}

// ---------------------------------------------------------------------------------------------
// Life cycle

void Enemy::onCreated() { ai = getComponent<VigilAI>(); }

// What the lookups find nothing for stays empty, and the steps that need it end there.
void Enemy::onStarted() {
    myAnim = getComponent<engine::Animator>();
    nav = getComponent<engine::NavAgent>();
    Ccollider = getComponent<engine::CapsuleCollider>();
    // The object's own source replaces the one set in the scene, which stays only when there is
    // none.
    if (engine::AudioSource* own = getComponent<engine::AudioSource>()) au = own;
    player = engine::findObjectWithTag("Player");
    const engine::SceneObject* rig = engine::optionalLink(player);
    playerhp = rig ? rig->getComponent<HPController>() : nullptr;
    player_camera = engine::findObject("jumpPos5");
    const engine::SceneObject* music = engine::optionalLink(engine::findObject("bgmManager"));
    bgm = music ? music->getComponent<BackGround>() : nullptr;
    // Copied once, so a chase point assigned to CheackForwor afterwards does not reach this
    // creature.
    aiTarget = CheackForwor::aiTarget;
    // Relies on onCreated having filled ai. The band of 6 m up and down overrides whatever limits
    // the AI had before.
    VigilAI& own = engine::need(*this, ai, "ai");
    own.vision.maxSightLevel = kSightLevel;
    own.vision.minSightLevel = -kSightLevel;
}

void Enemy::onEnabled() {
    // Cancelling first keeps a single timer per check even if one is still running; otherwise the
    // checks would pile up.
    cancelCalls("CheackDistanceT");
    cancelCalls("CheackIsPathReachable");
    // Reachability is asked at 0, 0.8 and 1.6 s, the length at 1.0, 1.5 and 2.0 s. The length
    // check does nothing without a reachable path, so it starts after the first answer.
    callRepeating("CheackDistanceT", kDistanceFirst, kDistanceEvery);
    callRepeating("CheackIsPathReachable", 0.0f, kReachableEvery);
}

void Enemy::onDisabled() {
    cancelCalls("CheackDistanceT");
    cancelCalls("CheackIsPathReachable");
}

// A budget already gone with an unloading scene has nothing left to forget.
void Enemy::onDestroyed() {
    if (isBoss) return;
    // The budget counts entries, not living objects, so an entry left behind would go on using one
    // of the eight places. For a creature that was not admitted the call changes nothing.
    if (CheackEnemyNumber* budget = engine::optionalLink(CheackEnemyNumber::instance)) budget->RemoveEnemyDic(object());
}

// ---------------------------------------------------------------------------------------------
// The path checks

void Enemy::CheackIsPathReachable() {
    VigilAI* own = engine::optionalLink(ai);  // the check is skipped without an AI
    const engine::Transform* chasePoint = engine::optionalLink(aiTarget);  // and without a chase point
    // A boss therefore keeps the IsPathReachable value set elsewhere, such as by the scene, and
    // followBossMusic depends on that.
    if (!own || isBoss || object().name() == kNurseName || !chasePoint) return;
    IsPathReachable = own->IsPathReachable(chasePoint->position(), false);
}

// While the chase point cannot be reached, or the player stands on a tall box, the last answer stands.
void Enemy::CheackDistanceT() {
    if (object().name() == kNurseName || isBoss) return;
    if (!IsPathReachable || CheckTallBox::StandBox) return;
    isExceedMostDis = PathExceedsMostDistance(pathToChasePoint().corners);
}

// The path starts at the AI's agent, not at nav. The result is a reference to the one reused
// chasePath_, so the next call overwrites it; copy the corners if they have to outlast that.
const engine::NavPath& Enemy::pathToChasePoint() {
    const engine::NavAgent& agent = engine::need(*this, engine::need(*this, ai, "ai").navmeshAgent, "ai.navmeshAgent");
    engine::computePath(agent.transform().position(), engine::need(*this, aiTarget, "aiTarget").position(),
                        engine::kAllNavAreas, chasePath_);
    return chasePath_;
}

bool Enemy::PathExceedsMostDistance(const std::vector<engine::Vec3>& corners) {
    // A path with too many corners counts as too long without being measured, which also bounds
    // the work of the sum below.
    if (corners.size() > kMostPathCorners) return true;
    float length = 0.0f;
    // Corners (0,0,0), (3,0,0) and (3,0,4) give 3 + 4 = 7. Starting at 1 keeps an empty or
    // single-corner path at length 0, and a length exactly at the limit still passes.
    for (size_t i = 1; i < corners.size(); ++i) length += engine::distance(corners[i - 1], corners[i]);
    return length > kMostPathLength;
}

// Computes the path afresh, logs its length and compares only that: the corner limit is not
// applied and isExceedMostDis stays untouched.
bool Enemy::cheackDistance() {
    const float length = pathToChasePoint().length();
    engine::log().info("当前寻路的路径长度：" + std::to_string(length));
    return length > kMostPathLength;
}

// Zero or a negative i answers false before a number is drawn, so the generator is not asked for
// an empty range.
bool Enemy::Random(int i) const { return i > 0 && engine::randomSource().range(0, i) == 0; }

// ---------------------------------------------------------------------------------------------
// Every frame

void Enemy::onFrameStep() {
    const float dt = engine::time().frameTime();
    // Seconds spent hurt without a break; the first frame with isHurt clear sets it back to 0.
    hurtTime = isHurt ? hurtTime + dt : 0.0f;
    if (object().name() == kGrabberName) {
        // Having a parent stands for holding on to something. The countdown runs only then, and
        // the else branch refills it, so each new hold starts with the full 5 s whatever the scene
        // set.
        if (transform().parent()) {
            TimeJume -= dt;
            if (TimeJume <= 0.0f) {
                VigilAI& own = engine::need(*this, ai, "ai");
                engine::need(*this, own.anim, "ai.anim").play("JumpBack");
                // The animation and the AI state change together. The countdown is refilled
                // straight after, otherwise the next frame would trigger the jump back again.
                own.ChangeState("JumpBack");
                TimeJume = kGrabSeconds;
            }
        } else {
            TimeJume = kGrabSeconds;
        }
    }
    if (!isBoss) gateAI();
    developmentTimeKeys();
    if (isBoss && !isDead) followBossMusic();
    if (IsConducted) callLater("ResetInChainAttacked", kChainResetDelay);
    leapStep();
    // Stays last, after the steps that still use the creature. Its onDestroyed then takes a
    // non-boss off the budget.
    if (Enter::isOverGame && object().name() != kSparedOnWin) engine::destroy(object());
}

// The AI runs while the chase point can be reached along a path short enough; while the player
// stands on a tall box only the length of the path switches it.
void Enemy::gateAI() {
    VigilAI& own = engine::need(*this, ai, "ai");
    const bool tallBox = CheckTallBox::StandBox;
    const bool nurse = object().name() == kNurseName;
    // A path that is too long switches the AI off whatever the other conditions, even for the
    // nurse or with the player on a tall box.
    if ((!tallBox && !IsPathReachable && own.enabled() && !nurse) || isExceedMostDis) {
        own.setEnabled(false);
    } else if (!tallBox && IsPathReachable && !own.enabled() && !isExceedMostDis && !nurse) {
        own.setEnabled(true);
    }
}

// The scale belongs to the engine's clock, so a key slows or stops the whole game, not just this
// creature. If several keys go down in one frame, the last test wins.
void Enemy::developmentTimeKeys() const {
    if (DevelopmentKeys::keyDown(engine::Key::Digit1)) engine::time().setScale(0.0f);
    if (DevelopmentKeys::keyDown(engine::Key::Digit2)) engine::time().setScale(0.3f);
    if (DevelopmentKeys::keyDown(engine::Key::Digit3)) engine::time().setScale(1.0f);
    if (DevelopmentKeys::keyDown(engine::Key::F10)) engine::time().setScale(0.2f);
}

// Only a boss whose path the scene marks as reachable raises the music; a clear mark changes nothing.
void Enemy::followBossMusic() {
    if (!IsPathReachable) return;
    const engine::Vec3 playerAt = engine::need(*this, player, "player").transform().position();
    // Written every frame while the mark is set, so the music flag follows the boss both ways:
    // true at exactly 20 m, false at 20.1 m. onFrameStep stops calling this once isDead is set, so
    // death by itself does not clear the flag.
    engine::need(*this, bgm, "bgm").isBoss = engine::distance(transform().position(), playerAt) <= kBossMusicReach;
}

void Enemy::leapStep() {
    const float dt = engine::time().frameTime();
    const auto leapTo = [this](engine::Vec3 from, engine::Vec3 to) {
        // The elapsed seconds serve directly as the fraction, so a leap takes one second: at 0.25
        // the creature is a quarter of the way. The clamp holds it at the end point afterwards.
        // Nothing here sets time back to 0, so whatever starts a leap has to.
        transform().setPosition(engine::lerp(from, to, std::clamp(time, 0.0f, 1.0f)));
        transform().lookAt(leapTarget().position());
    };
    // The end point is read again each frame, so this leap follows a moving target.
    if (jumpStart) {
        time += dt;
        leapTo(lastPos, leapTarget().position());
    }
    // This one flies to the fixed lastplayerPos, though leapTo still turns the creature to the
    // live target.
    if (bigJumpstart) {
        time += dt;
        leapTo(lastPos, lastplayerPos);
    }
    // Pins the creature to its parent's origin and rotation, overriding the position a leap wrote
    // earlier in this frame.
    if (OnCatch) {
        transform().setLocalRotation(engine::Quat::identity());
        transform().setLocalPosition(engine::Vec3::zero());
    }
    // The same path backwards, from the target to lastPos. It comes after the pin, so a jump back
    // wins while OnCatch is still set.
    if (jumpback) {
        time += dt;
        leapTo(leapTarget().position(), lastPos);
    }
    // Only jumpStart ends by arrival; the other flags are cleared elsewhere. On a 5 m leap to a
    // still target, 0.5 m is reached just after 0.9 s, so the creature stops slightly short.
    if (jumpStart && engine::distance(transform().position(), leapTarget().position()) < kLeapArrival) jumpStart = false;
}

// Despite its name, player_camera holds the object that onStarted found as "jumpPos5". All leaps
// aim or turn by it, so a scene without that object fails the need here.
engine::Transform& Enemy::leapTarget() const {
    return engine::need(*this, player_camera, "player_camera (\"jumpPos5\")").transform();
}

// Agent and capsule switch as a pair, so the creature is not left steering without its collider or
// solid without its agent.
void Enemy::bodyMoving(bool on) {
    engine::need(*this, nav, "nav").setEnabled(on);
    engine::need(*this, Ccollider, "Ccollider").setEnabled(on);
}
