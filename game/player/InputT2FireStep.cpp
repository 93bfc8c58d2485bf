// The player controller's fire step: the trigger, the weapon's kind, and when the attack core of the
// weapon in hand is asked to shoot.

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/level/Enter.h"
#include "game/player/InputT2.h"
#include "game/player/weapons/AudioManager.h"
#include "game/player/weapons/IChangeState.h"
#include "game/player/weapons/WeaponAttack.h"

namespace {

constexpr float kHeldWorldTimeScale = 0.1f;  // below it a menu holds the world
constexpr float kRotarySpinLimit = 1000.0f;
constexpr float kRotarySpinUp = 2.2f;        // × rotateRate, per frame
constexpr float kRotarySpinDown = 2.5f;      // × rotateRate, per frame
constexpr float kRotaryOverheatBrake = 2.0f; // × rotateRate, per tick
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
    if (isGatling) return true;
    if (!Loop) return false;
    return isContinuous || (isTaser && attack && attack->currentAmmo > 0);
}

void InputT2::releaseTrigger(bool endSound) {
    isPressight = false;
    if (isThrow && !isOpenUI) {
        WeaponAttack* grenade = grenadeCore();
        if (grenade && !grenade->isThrowing && !grenade->outTime) grenade->ThrowGrenade();
    }
    isFiring = false;
    if (!endsLoopOnRelease()) return;
    if (endSound && audManager && attack) audManager->End(*attack);
    Loop = false;
}

WeaponAttack* InputT2::grenadeCore() const { return body ? body->object().getComponent<WeaponAttack>() : nullptr; }

// The attack core on the "Muzzle" in hand.
WeaponAttack* InputT2::muzzleCore() const { return muzzle ? muzzle->object().getComponent<WeaponAttack>() : nullptr; }

// --- The weapon's kind ------------------------------------------------------------------------

void InputT2::setWeaponKind(bool InputT2::*flag) {
    for (bool InputT2::*kind : {&InputT2::isTaser, &InputT2::isContinuous, &InputT2::isSingle, &InputT2::isGatling,
                                &InputT2::isThrow, &InputT2::isRocket, &InputT2::isMelee}) {
        this->*kind = kind == flag;
    }
}

void InputT2::weaponKindFlags() {
    if (!audManager) return;
    const engine::SceneObject& model = audManager->object();
    const std::string& tag = model.tag();
    if (tag == "TaserGun") {
        setWeaponKind(&InputT2::isTaser);
    } else if (tag == "RepeaterGun") {
        setWeaponKind(&InputT2::isContinuous);
    } else if (tag == "SingleShotGun" || tag == "SniperGun") {
        setWeaponKind(&InputT2::isSingle);
    } else if (tag == "Gatling") {
        setWeaponKind(&InputT2::isGatling);
    } else if (model.name() == "Grenade") {
        setWeaponKind(&InputT2::isThrow);
    } else if (tag == "Rocket") {
        setWeaponKind(&InputT2::isRocket);
    } else {
        setWeaponKind(&InputT2::isMelee);
    }
}

// --- Trigger down -----------------------------------------------------------------------------

void InputT2::isFire() {
    if (engine::time().scale() < kHeldWorldTimeScale) {
        engine::log().info("武器选择UI打开");
        return;
    }
    if (isThrow) {
        if (ani) ani->setInt("State", 4);
        WeaponAttack* grenade = grenadeCore();
        if (grenade && !grenade->isThrowing) {
            grenade->grenadeAttack();
            isEnd = true;
        }
        return;
    }
    if (isMelee) return;
    if (HitMetal) HitMetal->setActive(true);
    if (GunFire) GunFire->setActive(true);
    spinUp();
    if (gatlingPipes) gatlingPipes->rotate({0.0f, 0.0f, -rotateSpeed * frameTime()}, engine::Space::Self);
    if (!attack) return;
    if (attack->currentAmmo > 0) {
        SingleFire();
        if (isContinuous && !isOverHeat) LoopFire();
        if (isGatling && !isOverHeat) rotaryTick();
        if (isTaser) taserTick();
    } else if (FirstNoammo) {
        if (audManager) audManager->noammoFire();
        FirstNoammo = false;
    }
}

void InputT2::spinUp() {
    const bool loaded = attack && attack->currentAmmo > 0;
    if (!loaded) return;
    const bool rotary = isGatling && rotateSpeed < kRotarySpinLimit;
    const bool taser = isTaser && Taser_rotateSpeed < kTaserSpinLimit;
    if ((rotary || taser) && !isstart) {
        if (audManager) audManager->GetlinStart();
        isstart = true;
    }
    if (rotary) rotateSpeed += kRotarySpinUp * rotateRate;
    if (taser) Taser_rotateSpeed += kTaserSpinUp * frameTime();
}

void InputT2::SingleFire() {
    if (FirstShoot && !isGatling && !isTaser && attack) attack->Attack();
    FirstShoot = false;
}

void InputT2::LoopFire() {
    attack->Attack();
    loopTime += frameTime();
    if (FirstLoop) {
        if (audManager) audManager->Loop();
        Loop = true;
        FirstLoop = false;
    }
    if (loopTime > overHeatTime) {
        isOverHeat = true;
        if (isOverHeatAudio) {
            if (audManager) audManager->End(*attack);
            isOverHeatAudio = false;
        }
    }
}

void InputT2::rotaryTick() {
    timer += frameTime();
    if (!audManager || timer <= AudioManager::lengthOf(audManager->gatlingShot)) return;
    loopTime += frameTime();
    if (now() <= fireRate + nextFire) return;
    if (loopTime <= overHeatTime) {
        attack->Attack();
        nextFire = now();
        if (isLoop) {
            audManager->Loop();
            isLoop = false;
        }
        return;
    }
    rotateSpeed -= kRotaryOverheatBrake * rotateRate;
    isOverHeat = true;
    if (isOverHeatAudio) {
        audManager->End(*attack);
        isOverHeatAudio = false;
    }
}

void InputT2::taserTick() {
    timer += frameTime();
    if (taserPower) {
        taserPower->rotate({Taser_rotateSpeed, 0.0f, 0.0f}, engine::Space::Self);
        engine::Vec3 coil = taserPower->localPosition();
        if (coil.z > kCoilFiringZ) {
            coil.z -= Taser_moveSpeed * frameTime();
            taserPower->setLocalPosition(coil);
        }
    }
    if (!audManager || timer <= AudioManager::lengthOf(audManager->gatlingShot)) return;
    Loop = true;
    loopTime += frameTime();
    if (now() <= fireRate + nextFire) {
        WeaponAttack::TaserisAtk = true;
        return;
    }
    if (loopTime <= overHeatTime) {
        WeaponAttack::TaserisAtk = true;
        endTime = loopTime;
        attack->TaserAttack();
        nextFire = now();
        if (isLoop && attack->haveTAG) {
            audManager->Loop();
            isLoop = false;
        }
    } else {
        WeaponAttack::TaserisAtk = false;
    }
    if (loopTime > overHeatTime || attack->currentAmmo <= 0) {
        Loop = false;
        Taser_rotateSpeed -= kTaserOverheatBrake * frameTime();
        if (WeaponAttack* core = muzzleCore()) core->stopLightning();
        isOverHeat = true;
        if (isOverHeatAudio) {
            audManager->End(*attack);
            isOverHeatAudio = false;
            isFiring = false;
        }
    }
    if (attack->haveTAG) audManager->Stop();
}

// --- Trigger up -------------------------------------------------------------------------------

void InputT2::NoFire() {
    WeaponAttack::TaserisAtk = false;
    timer = 0.0f;
    isstart = false;
    isOverHeat = false;
    if (HitMetal) HitMetal->setActive(false);
    FirstShoot = true;
    FirstLoop = true;
    FirstNoammo = true;
    isLoop = true;
    if (isSingle || isRocket) restSingle();
    if (isGatling) restRotary();
    if (isTaser) restTaser();
    if (isContinuous) restContinuous();
    if (isThrow) {
        const WeaponAttack* grenade = grenadeCore();
        if (grenade && !grenade->isThrowing) isEnd = false;
    }
    if (isMelee) {
        setHandStates(2, 0);
        isThrowing = false;
        isEnd = false;
    } else if (isThrow) {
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
    if (ani) ani->setInt("State", right);
    if (Lani) Lani->setInt("State", left);
}

void InputT2::restSingle() {
    reloadTime += frameTime();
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
    if (rotateSpeed >= 0.0f) {
        if (gatlingPipes) gatlingPipes->rotate({0.0f, 0.0f, -rotateSpeed * frameTime()}, engine::Space::Self);
        rotateSpeed -= kRotarySpinDown * rotateRate;
    }
    stopTime += frameTime();
    if (!isOverHeatAudio) endOfBurst();
}

void InputT2::restTaser() {
    if (Taser_rotateSpeed > 0.0f) {
        Taser_rotateSpeed -= kTaserSpinDown * frameTime();
        if (taserPower) taserPower->rotate({Taser_rotateSpeed, 0.0f, 0.0f}, engine::Space::Self);
    }
    if (taserPower) {
        engine::Vec3 coil = taserPower->localPosition();
        if (coil.z < kCoilRestZ) {
            coil.z += Taser_moveSpeed * frameTime();
            taserPower->setLocalPosition(coil);
        }
    }
    if (WeaponAttack* core = muzzleCore()) core->stopLightning();
    stopTime += frameTime();
    if (!isOverHeatAudio) endOfBurst();
    if (audManager && stopTime + timer >= AudioManager::lengthOf(audManager->taserShot)) endOfBurst();
}

// Before an overheat a release does not cool a continuous weapon: its heat adds up over bursts.
void InputT2::restContinuous() {
    stopTime += frameTime();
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
    isOverHeatAudio = true;
    timer = 0.0f;
}

// --- The reload -------------------------------------------------------------------------------

void InputT2::Reload(const engine::ActionContext&) { Reload(); }

void InputT2::Reload() {
    if (!CanReload()) return;
    if (IChangeState* states = weaponInHand ? IChangeState::FindOn(weaponInHand->object()) : nullptr) {
        states->ChangeState(E_State::ReLoadAmmunition);
    }
    if (WeaponAttack* core = muzzleCore()) core->weaponReload();
    if (audManager) audManager->ammoReloading();
}

bool InputT2::CanReload() const {
    for (const char* melee : kMeleeWeapons) {
        if (SelectWeapon == melee) return false;
    }
    const WeaponAttack* core = muzzleCore();
    return core && core->currentAmmo < core->maxAmmo && !JudgeLRAni() && core->isHaveAmmunition();
}

bool InputT2::JudgeLRAni() const {
    if (!weaponInHand) return false;
    const bool rotary = weaponInHand->object().name() == "MultipleMachineGun";
    const engine::Animator* hand = rotary ? LeftAni.get() : rightAni.get();
    const IChangeState* states = IChangeState::FindOn(weaponInHand->object());
    if (!hand || !states) return false;
    return !hand->currentState(states->LayerIndex()).isName("Idle");
}
