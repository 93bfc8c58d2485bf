/*
 * Brings the pistol to rest on entry: it detaches the left control by giving it a null parent,
 * moves the weapon to the rest point and triggers the idle animation. Nothing happens per frame or
 * on leaving.
 */
#include "game/player/weapons/IdleState.h"

#include "engine/core/Link.h"

IdleState::IdleState(const engine::Component& owner, engine::Ref<engine::Transform> restPoint,
                     engine::Ref<engine::Transform> aimPoint, engine::Ref<engine::SceneObject> weapon,
                     engine::Ref<engine::Transform> leftHandControl, engine::Ref<engine::Animator> animator)
    : BaseState(owner, std::move(animator), std::move(weapon), std::move(restPoint), std::move(aimPoint)),
      leftControl(std::move(leftHandControl)) {}

void IdleState::OnEnter() {
    engine::need(owner_, leftControl, "leftControl").setParent(nullptr, true);
    MoveWeaponTo(normalPos, "normalPoint");
    SetTrigger("isIdle");
}
