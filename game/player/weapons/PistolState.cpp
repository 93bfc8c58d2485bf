/*
 * Drives the pistol through a state machine and the right hand's animator. onStarted builds the
 * four states and hands them the scene links; from then on onFrameStep updates the machine, and
 * states call ChangeState on this object to move on. Switching the weapon in triggers the animator
 * first and requests Idle after a frame's wait. onFrameStep relies on onStarted having run.
 */
#include "game/player/weapons/PistolState.h"

#include "engine/animation/Animator.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "game/player/weapons/ChangeStateMgr.h"
#include "game/player/weapons/FireState.h"
#include "game/player/weapons/IdleState.h"
#include "game/player/weapons/PistolIdlePrepare.h"
#include "game/player/weapons/PistolReLoadAmmuntion.h"
#include "game/player/weapons/WeaponAttack.h"

void PistolState::describe(engine::ClassBuilder& b) {
    b.field("normalPoint", &PistolState::normalPoint);
    b.field("firePoint", &PistolState::firePoint);
    b.field("ani", &PistolState::ani);
    b.field("rightControl", &PistolState::rightControl);
    b.field("leftControl", &PistolState::leftControl);
    b.field("weaponAttack", &PistolState::weaponAttack);
    b.field("ReLoadAmmunStard", &PistolState::ReLoadAmmunStard);
    b.method("ChangeWeapon", &PistolState::ChangeWeapon);
    b.method("ChangeWeaponNull", &PistolState::ChangeWeaponNull);
    b.method("ChangeIdleSpeed", &PistolState::ChangeIdleSpeed);
}

PistolState::PistolState() = default;

// Defined here, where ChangeStateMgr is a complete type: the header only forward-declares it, and
// the unique_ptr must be able to delete it.
PistolState::~PistolState() = default;

void PistolState::onStarted() {
    stateMgr = std::make_unique<ChangeStateMgr>();
    // The states receive copies of the links, so assigning ani or normalPoint afterwards does not
    // reach them; weaponAttack is read through the owner and does follow a change.
    stateMgr->AddState(E_State::Idle,
                       std::make_unique<IdleState>(*this, normalPoint, firePoint, rightControl, leftControl, ani));
    stateMgr->AddState(E_State::Fire, std::make_unique<FireState>(normalPoint, firePoint, rightControl, ani, *this));
    stateMgr->AddState(
        E_State::ReLoadAmmunition,
        std::make_unique<PistolReLoadAmmuntion>(ReLoadAmmunStard, normalPoint, *this, rightControl, ani, LayerIndex()));
    stateMgr->AddState(E_State::IdlePrepare, std::make_unique<PistolIdlePrepare>(rightControl, ani, *this));
}

void PistolState::onFrameStep() { stateMgr->OnUpdate(); }

// A call before the machine is built (the component has not started yet) is ignored.
void PistolState::ChangeState(E_State state) {
    if (stateMgr) stateMgr->SetState(state);
}

void PistolState::ChangeWeapon() {
    engine::Animator& hand = engine::need(*this, ani, "ani");
    if (!hand.enabled()) hand.setEnabled(true);
    hand.setTrigger("switchWeapon");
    startRoutine(switchIn());
}

engine::Routine PistolState::switchIn() {
    engine::Wait wait = engine::waitFrame();
    co_await wait;
    // The wait puts this trigger in a later frame than switchWeapon.
    engine::need(*this, ani, "ani").setTrigger("Pistol");
    ChangeState(E_State::Idle);
}

// Triggers the animation alone; the machine is not asked to change state.
void PistolState::ChangeWeaponNull() { engine::need(*this, ani, "ani").setTrigger("switchWeapon"); }

void PistolState::ChangeIdleSpeed(float speed) {
    engine::Animator& hand = engine::need(*this, ani, "ani");
    // Decided at the moment of the call: a speed of 1.5 gives 1.5 in Idle and 1 in Fire. Nothing
    // here resets it when the layer leaves Idle later, so callers must call again.
    hand.speed = hand.currentState(LayerIndex()).isName("Idle") ? speed : 1.0f;
}
