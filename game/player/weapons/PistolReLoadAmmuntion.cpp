/*
 * Plays the pistol's reload and returns the machine to Idle. OnEnter triggers the animation;
 * OnUpdate polls the layer, rewinds the hand animator and then changes state. When the clip's
 * event changes the state first, this rewind is not run.
 */
#include "game/player/weapons/PistolReLoadAmmuntion.h"

#include "engine/animation/Animator.h"
#include "game/player/weapons/PistolState.h"

PistolReLoadAmmuntion::PistolReLoadAmmuntion(engine::Ref<engine::Transform> start, engine::Ref<engine::Transform> end,
                                             PistolState& owner, engine::Ref<engine::SceneObject> weapon,
                                             engine::Ref<engine::Animator> animator, int layerIndex)
    : BaseState(owner, std::move(animator), std::move(weapon), nullptr, nullptr),
      pistoState(owner),
      ReLoadAmmunStart(std::move(start)),
      ReLoadAmmunEnd(std::move(end)),
      LayerIndex(layerIndex) {
    // The this-> is needed: the parameter animator hides the method and has already been moved
    // from.
    const engine::Animator& playing = this->animator();
    // Index 0 is read as soon as there is one layer; an index past the last layer leaves stateInfo
    // at its default.
    if (LayerIndex < playing.layerCount()) stateInfo = playing.currentState(LayerIndex);
}

void PistolReLoadAmmuntion::OnEnter() { SetTrigger("isReLoadAmm"); }

void PistolReLoadAmmuntion::OnUpdate() {
    if (!LayerReached(LayerIndex, "ReLoadAmmunition", 0.8f)) return;
    // Disabling and enabling the animator rewinds it to its default state.
    engine::Animator& hand = animator();
    hand.setEnabled(false);
    hand.setEnabled(true);
    SetTrigger("isIdle");
    pistoState.ChangeState(E_State::Idle);
}

void PistolReLoadAmmuntion::ReLoadAmmoEnd() const { MoveWeaponTo(ReLoadAmmunEnd, "normalPoint"); }
