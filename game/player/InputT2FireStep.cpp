// The player controller's fire step: the trigger, the weapon's kind, and when the attack core of the
// weapon in hand is asked to shoot.

#include "engine/animation/Animator.h"
#include "engine/core/Link.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/level/Enter.h"
#include "game/player/InputT2.h"
#include "game/player/weapons/AudioManager.h"
#include "game/player/weapons/IChangeState.h"
#include "game/player/weapons/WeaponAttack.h"

namespace {

// Turns trigger presses into shots, heat and reloads. Press and release set isFiring and
// isPressight, while isFire (trigger down) and NoFire (trigger up) add frame time to shared
// counters, so each is a per-frame step. weaponKindFlags chooses the weapon kind from the model in
// hand, and both steps branch on it. loopTime holds the heat, timer the spin-up wait, and a false
// isOverHeatAudio marks an overheat whose end sound has played, which the rest step answers with
// endOfBurst. Reloading looks at weaponInHand itself instead of the kind flags.
constexpr float kHeldWorldTimeScale = 0.1f;  // below it a menu holds the world
constexpr float kRotarySpinLimit = 1000.0f;
constexpr float kRotarySpinUp = 2.2f;        // × rotateRate, per frame
constexpr float kRotarySpinDown = 2.5f;      // × rotateRate, per frame
constexpr float kRotaryOverheatBrake = 2.0f; // × rotateRate, per tick
// From rest the taser needs 5 s at 20 per second to reach 100, and loses that in 4 s at 25 per
// second after release.
constexpr float kTaserSpinLimit = 100.0f;
constexpr float kTaserSpinUp = 20.0f;        // per second
constexpr float kTaserSpinDown = 25.0f;      // per second
constexpr float kTaserOverheatBrake = 50.0f; // per second
constexpr float kCoilFiringZ = 0.24f;
constexpr float kCoilRestZ = 0.4f;
constexpr const char* kMeleeWeapons[] = {"JungleKing", "KUKRI", "RTAK2", "TacticalAXE"};

float now() { return engine::time().sinceStart(); }
float frameTime() { return engine::time().frameTime(); }

}  // namespace

// --- The trigger ------------------------------------------------------------------------------

void InputT2::InputRightTrigger(const engine::ActionContext&) { InputRightTrigger(); }

void InputT2::InputRightTrigger() {
    // Only the press is gated. The release has no such test, so a trigger held when the game ends
    // can still be let go.
    if (Enter::isOverGame || !canattack) return;
    isFiring = true;
    isPressight = true;
}

void InputT2::CanceledRightTrigger(const engine::ActionContext&) { CanceledRightTrigger(); }

void InputT2::CanceledRightTrigger() { releaseTrigger(true); }

void InputT2::CanceledRightTrigger2() { releaseTrigger(false); }

// The continuous weapon and the taser end a running loop; the rotary gun's loop runs from its
// first tick on without the loop mark, so its end sound plays at any release before an overheat
// (an overheat has already played it).
bool InputT2::endsLoopOnRelease() const {
    if (isOverHeat) return false;
    // Must come before the Loop test, because rotaryTick never sets Loop.
    if (isGatling) return true;
    if (!Loop) return false;
    return isContinuous || (isTaser && engine::need(*this, attack, "attack").currentAmmo > 0);
}

void InputT2::releaseTrigger(bool endSound) {
    isPressight = false;
    // A grenade leaves the hand on release, not on press. With the weapon menu open, or with a
    // throw already under way or timed out, the release throws nothing.
    if (isThrow && !isOpenUI) {
        WeaponAttack& grenade = grenadeCore();
        if (!grenade.isThrowing && !grenade.outTime) grenade.ThrowGrenade();
    }
    isFiring = false;
    // endsLoopOnRelease reads Loop, so Loop may be cleared only after this question.
    if (!endsLoopOnRelease()) return;
    if (endSound) sounds().End(engine::need(*this, attack, "attack"));
    Loop = false;
}

WeaponAttack& InputT2::grenadeCore() const {
    // The grenade's core sits on the body object, whereas the guns have theirs on the muzzle.
    return engine::need(*this, engine::need(*this, body, "body").object().getComponent<WeaponAttack>(),
                        "body's WeaponAttack");
}

// The attack core on the "Muzzle" in hand.
WeaponAttack& InputT2::muzzleCore() const {
    return engine::need(*this, engine::need(*this, muzzle, "muzzle").object().getComponent<WeaponAttack>(),
                        "muzzle's WeaponAttack");
}

AudioManager& InputT2::sounds() const { return engine::need(*this, audManager, "audManager"); }

// --- The weapon's kind ------------------------------------------------------------------------

void InputT2::setWeaponKind(bool InputT2::*flag) {
    // Walks the seven flags by member pointer and sets each to whether it is the one passed in:
    // &isTaser makes isTaser true and the other six false. A new kind has to join this list, or
    // its flag would survive a weapon change.
    for (bool InputT2::*kind : {&InputT2::isTaser, &InputT2::isContinuous, &InputT2::isSingle, &InputT2::isGatling,
                                &InputT2::isThrow, &InputT2::isRocket, &InputT2::isMelee}) {
        this->*kind = kind == flag;
    }
}

// Without a sound player in hand the flags keep their last values.
void InputT2::weaponKindFlags() {
    const AudioManager* inHand = engine::optionalLink(audManager);
    if (!inHand) return;
    const engine::SceneObject& model = inHand->object();
    const std::string& tag = model.tag();
    if (tag == "TaserGun") {
        setWeaponKind(&InputT2::isTaser);
    } else if (tag == "RepeaterGun") {
        setWeaponKind(&InputT2::isContinuous);
    } else if (tag == "SingleShotGun" || tag == "SniperGun") {
        setWeaponKind(&InputT2::isSingle);
    } else if (tag == "Gatling") {
        // The grenade is known by its object's name, not by a tag, so the tags tested above win
        // over the name.
        setWeaponKind(&InputT2::isGatling);
    } else if (model.name() == "Grenade") {
        setWeaponKind(&InputT2::isThrow);
    } else if (tag == "Rocket") {
        setWeaponKind(&InputT2::isRocket);
    } else {
        // Whatever matches nothing above counts as melee, and isFire returns early for melee. A
        // gun with a new tag needs its own branch to shoot.
        setWeaponKind(&InputT2::isMelee);
    }
}

// --- Trigger down -----------------------------------------------------------------------------

void InputT2::isFire() {
    // Open menus set the time scale to 0.01 or 0, both below 0.1, while normal play runs at 1.
    if (engine::time().scale() < kHeldWorldTimeScale) {
        engine::log().info("武器选择UI打开");
        return;
    }
    if (isThrow) {
        engine::need(*this, ani, "ani").setInt("State", 4);
        WeaponAttack& grenade = grenadeCore();
        if (!grenade.isThrowing) {
            grenade.grenadeAttack();
            // isEnd keeps the weapon menu from toggling during the throw. NoFire clears it once
            // the core's isThrowing is false.
            isEnd = true;
        }
        return;
    }
    if (isMelee) return;
    engine::need(*this, HitMetal, "HitMetal").setActive(true);
    engine::need(*this, GunFire, "GunFire").setActive(true);
    // Spin-up comes before the turn so the barrels already move at this frame's speed. Both calls
    // are made for every gun, so gatlingPipes is needed even when the weapon is not the rotary
    // one.
    spinUp();
    spinBarrels();
    if (engine::need(*this, attack, "attack").currentAmmo > 0) {
        SingleFire();
        if (isContinuous && !isOverHeat) LoopFire();
        if (isGatling && !isOverHeat) rotaryTick();
        if (isTaser) taserTick();
    } else if (FirstNoammo) {
        // The empty sound plays once per pull; NoFire rearms FirstNoammo.
        sounds().noammoFire();
        FirstNoammo = false;
    }
}

void InputT2::spinBarrels() {
    engine::Transform& barrels = engine::need(*this, gatlingPipes, "gatlingPipes");
    barrels.rotate({0.0f, 0.0f, -rotateSpeed * frameTime()}, engine::Space::Self);
}

void InputT2::spinUp() {
    if (engine::need(*this, attack, "attack").currentAmmo <= 0) return;
    // The limit is tested before the step, so the speed can end a little above it: with rotateRate
    // 10 a step is 22, and 990 still passes and becomes 1012, where it stops rising.
    const bool rotary = isGatling && rotateSpeed < kRotarySpinLimit;
    const bool taser = isTaser && Taser_rotateSpeed < kTaserSpinLimit;
    // isstart lets the start sound play once per pull, though the speed rises over many frames.
    if ((rotary || taser) && !isstart) {
        sounds().GetlinStart();
        isstart = true;
    }
    if (rotary) rotateSpeed += kRotarySpinUp * rotateRate;
    if (taser) Taser_rotateSpeed += kTaserSpinUp * frameTime();
}

void InputT2::SingleFire() {
    // One shot per pull, since only NoFire sets FirstShoot again. The rotary gun and the taser are
    // left out because they must spin up first and shoot from their own ticks.
    if (FirstShoot && !isGatling && !isTaser) engine::need(*this, attack, "attack").Attack();
    FirstShoot = false;
}

void InputT2::LoopFire() {
    WeaponAttack& core = engine::need(*this, attack, "attack");
    core.Attack();
    // Heat is the time spent firing. Past overHeatTime isOverHeat is set, and isFire stops calling
    // this method until the trigger is released.
    loopTime += frameTime();
    if (FirstLoop) {
        sounds().Loop();
        Loop = true;
        FirstLoop = false;
    }
    if (loopTime > overHeatTime) {
        isOverHeat = true;
        if (isOverHeatAudio) {
            sounds().End(core);
            isOverHeatAudio = false;
        }
    }
}

// The wait before the first shot is the length of the gatlingShot clip, for the taser too, so
// swapping that clip moves the first shot.
float InputT2::spinUpSeconds() const {
    const AudioManager& inHand = sounds();
    return engine::need(inHand, inHand.gatlingShot, "gatlingShot").length();
}

void InputT2::rotaryTick() {
    timer += frameTime();
    if (timer <= spinUpSeconds()) return;
    // Heat starts only after the spin-up wait, but it also grows in the frames between shots,
    // because it is added before the rate test.
    loopTime += frameTime();
    // nextFire holds the time of the last shot and fireRate the gap in seconds: with 0.1 and a
    // shot at 5.0, the next one comes after 5.1.
    if (now() <= fireRate + nextFire) return;
    WeaponAttack& core = engine::need(*this, attack, "attack");
    if (loopTime <= overHeatTime) {
        core.Attack();
        nextFire = now();
        if (isLoop) {
            sounds().Loop();
            isLoop = false;
        }
        return;
    }
    rotateSpeed -= kRotaryOverheatBrake * rotateRate;
    isOverHeat = true;
    if (isOverHeatAudio) {
        sounds().End(core);
        isOverHeatAudio = false;
    }
}

void InputT2::taserTick() {
    timer += frameTime();
    engine::Transform& coil = engine::need(*this, taserPower, "taserPower");
    // The coil turns by the full speed value each frame, without frame time.
    coil.rotate({Taser_rotateSpeed, 0.0f, 0.0f}, engine::Space::Self);
    engine::Vec3 at = coil.localPosition();
    // The coil slides from 0.4 towards 0.24 while the trigger is held, and restTaser slides it
    // back.
    if (at.z > kCoilFiringZ) {
        at.z -= Taser_moveSpeed * frameTime();
        coil.setLocalPosition(at);
    }
    if (timer <= spinUpSeconds()) return;
    Loop = true;
    loopTime += frameTime();
    if (now() <= fireRate + nextFire) {
        WeaponAttack::TaserisAtk = true;
        return;
    }
    WeaponAttack& core = engine::need(*this, attack, "attack");
    if (loopTime <= overHeatTime) {
        WeaponAttack::TaserisAtk = true;
        endTime = loopTime;
        core.TaserAttack();
        nextFire = now();
        if (isLoop && core.haveTAG) {
            sounds().Loop();
            isLoop = false;
        }
    } else {
        WeaponAttack::TaserisAtk = false;
    }
    // Ammunition is read again after the shot, so the shot that uses the last of it ends the burst
    // in the same tick.
    if (loopTime > overHeatTime || core.currentAmmo <= 0) {
        Loop = false;
        Taser_rotateSpeed -= kTaserOverheatBrake * frameTime();
        muzzleCore().stopLightning();
        isOverHeat = true;
        if (isOverHeatAudio) {
            sounds().End(core);
            isOverHeatAudio = false;
            // Ends firing even while the trigger is still held down; isPressight stays set.
            isFiring = false;
        }
    }
    if (core.haveTAG) sounds().Stop();
}

// --- Trigger up -------------------------------------------------------------------------------

void InputT2::NoFire() {
    WeaponAttack::TaserisAtk = false;
    timer = 0.0f;
    isstart = false;
    // This lifts the firing block but not the heat. Each kind's rest step decides when loopTime
    // goes back to zero.
    isOverHeat = false;
    engine::need(*this, HitMetal, "HitMetal").setActive(false);
    FirstShoot = true;
    FirstLoop = true;
    FirstNoammo = true;
    isLoop = true;
    if (isSingle || isRocket) restSingle();
    if (isGatling) restRotary();
    if (isTaser) restTaser();
    if (isContinuous) restContinuous();
    if (isThrow && !grenadeCore().isThrowing) isEnd = false;
    if (isMelee) {
        setHandStates(2, 0);
        isThrowing = false;
        isEnd = false;
    } else if (isThrow) {
        // This is the controller's own isThrowing, not the grenade core's flag read above. While
        // it is set, the hands keep their throwing pose.
        if (!isThrowing) setHandStates(3, 0);
    } else if (isSingle || isContinuous || isTaser) {
        setHandStates(0, 0);
        isThrowing = false;
    } else if (isGatling || isRocket) {
        setHandStates(1, 1);
        isThrowing = false;
    }
}

void InputT2::setHandStates(int right, int left) {
    engine::need(*this, ani, "ani").setInt("State", right);
    engine::need(*this, Lani, "Lani").setInt("State", left);
}

void InputT2::restSingle() {
    reloadTime += frameTime();
    // Two thresholds run on one rest clock. With endTime 0.2 and fireRate 0.5, the weapon menu is
    // freed after 0.2 s and the next shot is readied after 0.5 s.
    if (reloadTime > endTime) isEnd = false;
    if (reloadTime > fireRate) {
        reloadTime = 0.0f;
        isRelod = false;
        isEnd = false;
        isShot = true;
        timer = 0.0f;
    }
}

void InputT2::restRotary() {
    loopTime = 0.0f;
    // Zero still passes the test, so the speed ends one step below it: with rotateRate 10 a step
    // is 25, and 1000 reaches 0 after 40 frames and -25 after 41.
    if (rotateSpeed >= 0.0f) {
        spinBarrels();
        rotateSpeed -= kRotarySpinDown * rotateRate;
    }
    stopTime += frameTime();
    if (!isOverHeatAudio) endOfBurst();
}

void InputT2::restTaser() {
    engine::Transform& coil = engine::need(*this, taserPower, "taserPower");
    if (Taser_rotateSpeed > 0.0f) {
        Taser_rotateSpeed -= kTaserSpinDown * frameTime();
        coil.rotate({Taser_rotateSpeed, 0.0f, 0.0f}, engine::Space::Self);
    }
    engine::Vec3 at = coil.localPosition();
    if (at.z < kCoilRestZ) {
        at.z += Taser_moveSpeed * frameTime();
        coil.setLocalPosition(at);
    }
    muzzleCore().stopLightning();
    stopTime += frameTime();
    if (!isOverHeatAudio) endOfBurst();
    const AudioManager& inHand = sounds();
    // NoFire has just set timer to zero, so stopTime alone is compared with the clip's length
    // here.
    if (stopTime + timer >= engine::need(inHand, inHand.taserShot, "taserShot").length()) endOfBurst();
}

// Before an overheat a release does not cool a continuous weapon: its heat adds up over bursts.
void InputT2::restContinuous() {
    stopTime += frameTime();
    // With overHeatTime 3, a burst of 2 s followed by one of 1.5 s overheats about 1 s into the
    // second. Only then does the release clear the heat.
    if (!isOverHeatAudio) {
        stopTime = 0.0f;
        endOfBurst();
    }
}

void InputT2::endOfBurst() {
    loopTime = 0.0f;
    isShot = true;
    isLoop = true;
    isEnd = false;
    isOverHeat = false;
    // Rearms the end sound and also closes the overheat branches in the rest steps, so each
    // overheat is answered once.
    isOverHeatAudio = true;
    timer = 0.0f;
}

// --- The reload -------------------------------------------------------------------------------

void InputT2::Reload() {
    if (!CanReload()) return;
    statesInHand().ChangeState(E_State::ReLoadAmmunition);
    engine::need(*this, coreInHand(), "weaponInHand's Muzzle WeaponAttack").weaponReload();
    sounds().ammoReloading();
}

// Asked of the weapon in hand itself: the menu's choice may name another item.
bool InputT2::CanReload() const {
    const std::string& inHand = engine::need(*this, weaponInHand, "weaponInHand").object().name();
    for (const char* melee : kMeleeWeapons) {
        if (inHand == melee) return false;
    }
    const WeaponAttack* core = coreInHand();
    if (!core) return false;  // the grenade: nothing to reload
    // A full magazine, say 30 of 30, ends the test before the animator is asked. A hand that is
    // not idle refuses as well, so a reload cannot restart while its animation plays.
    return core->currentAmmo < core->maxAmmo && !JudgeLRAni() && core->isHaveAmmunition();
}

WeaponAttack* InputT2::coreInHand() const {
    // A missing "Muzzle" child is a valid answer here, and CanReload reads the null as nothing to
    // reload.
    const engine::Transform* muzzleInHand = engine::need(*this, weaponInHand, "weaponInHand").findChild("Muzzle");
    return muzzleInHand ? muzzleInHand->object().getComponent<WeaponAttack>() : nullptr;
}

IChangeState& InputT2::statesInHand() const {
    const engine::SceneObject& model = engine::need(*this, weaponInHand, "weaponInHand").object();
    return engine::need(*this, IChangeState::FindOn(model), "weaponInHand's IChangeState");
}

bool InputT2::JudgeLRAni() const {
    // The rotary gun is judged by the left hand's animator, every other weapon by the right
    // hand's.
    const bool rotary = engine::need(*this, weaponInHand, "weaponInHand").object().name() == "MultipleMachineGun";
    const engine::Animator& hand =
        rotary ? engine::need(*this, LeftAni, "LeftAni") : engine::need(*this, rightAni, "rightAni");
    // True means the hand is busy. The layer comes from the weapon's own state object, so the test
    // looks at that weapon's animations.
    return !hand.currentState(statesInHand().LayerIndex()).isName("Idle");
}
