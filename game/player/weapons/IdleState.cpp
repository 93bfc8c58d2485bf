#include "game/player/weapons/IdleState.h"

IdleState::IdleState(engine::Ref<engine::Transform> restPoint, engine::Ref<engine::Transform> aimPoint,
                     engine::Ref<engine::SceneObject> weapon, engine::Ref<engine::Transform> leftHandControl,
                     engine::Ref<engine::Animator> animator)
    : BaseState(std::move(animator), std::move(weapon), std::move(restPoint), std::move(aimPoint)),
      leftControl(std::move(leftHandControl)) {}

void IdleState::OnEnter() {
    if (engine::Transform* left = leftControl.get()) left->setParent(nullptr, true);
    MoveWeaponTo(normalPos);
    SetTrigger("isIdle");
}
