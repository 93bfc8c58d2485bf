/*
 * Clears the animator's isFire flag on entry and hands over to Idle once the IdlePrepare animation
 * reaches 0.8.
 */
#include "game/player/weapons/PistolIdlePrepare.h"

#include "game/player/weapons/PistolState.h"

// The two null arguments stand in the places of the rest and aim points, which this state does not
// use.
PistolIdlePrepare::PistolIdlePrepare(engine::Ref<engine::SceneObject> weapon, engine::Ref<engine::Animator> animator,
                                     PistolState& owner)
    : BaseState(owner, std::move(animator), std::move(weapon), nullptr, nullptr), pistolState(owner) {}

void PistolIdlePrepare::OnEnter() { SetBool("isFire", false); }

void PistolIdlePrepare::OnUpdate() {
    if (LayerReached(pistolState.LayerIndex(), "IdlePrepare", 0.8f)) pistolState.ChangeState(E_State::Idle);
}
