/*
 * Runs one pistol shot as a state of PistolState's machine. OnEnter either turns straight back to
 * Idle or starts the animation and raises the weapon; OnUpdate then watches the layer until the
 * shot is over.
 */
#include "game/player/weapons/FireState.h"

#include "engine/core/Link.h"
#include "game/player/weapons/PistolState.h"
#include "game/player/weapons/WeaponAttack.h"

FireState::FireState(engine::Ref<engine::Transform> restPoint, engine::Ref<engine::Transform> aimPoint,
                     engine::Ref<engine::SceneObject> weapon, engine::Ref<engine::Animator> animator,
                     PistolState& owner)
    : BaseState(owner, std::move(animator), std::move(weapon), std::move(restPoint), std::move(aimPoint)),
      pistolState(owner) {}

// A round in the clip and the fire interval over.
bool FireState::CanShoot() const {
    const WeaponAttack& attack = engine::need(pistolState, pistolState.weaponAttack, "weaponAttack");
    return attack.currentAmmo > 0 && attack.isFire;
}

void FireState::OnEnter() {
    // A press while the shot still plays does not restart it.
    if (!CanShoot() || LayerState(pistolState.LayerIndex()).isName("Fire")) {
        pistolState.ChangeState(E_State::Idle);
        return;
    }
    SetTrigger("fire");
    // OnExit leaves this bool true; PistolIdlePrepare sets it back to false.
    SetBool("isFire", true);
    MoveWeaponTo(firePos, "firePoint");
}

void FireState::OnExit() { SetTrigger("isIdle"); }

void FireState::OnUpdate() {
    const engine::PlayingState layer = LayerState(pistolState.LayerIndex());
    // Until the layer has reached Fire, normalizedTime belongs to another animation and must not
    // end the shot.
    if (!layer.isName("Fire")) return;
    // At 0.6 with a round left and isFire set the state stays; at 1.0, one full play, it ends.
    if (!CanShoot() || layer.normalizedTime >= 1.0f) pistolState.ChangeState(E_State::Idle);
}
