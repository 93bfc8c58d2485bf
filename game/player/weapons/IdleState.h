#pragma once

#include "game/player/weapons/BaseState.h"

// The pistol at rest: the left-hand control let go, the weapon on the rest point.
class IdleState : public BaseState {
public:
    engine::Ref<engine::Transform> leftControl;

    IdleState(const engine::Component& owner, engine::Ref<engine::Transform> restPoint,
              engine::Ref<engine::Transform> aimPoint, engine::Ref<engine::SceneObject> weapon,
              engine::Ref<engine::Transform> leftHandControl, engine::Ref<engine::Animator> animator);

    void OnEnter() override;
    void OnExit() override {}
    void OnUpdate() override {}
};
