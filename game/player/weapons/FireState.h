#pragma once

#include "game/player/weapons/BaseState.h"

class PistolState;

// The pistol's shot: the weapon raised while the shot animation plays, back to Idle as soon as
// the attack core has fired (it stops being ready) or the animation has played once.
class FireState : public BaseState {
public:
    PistolState& pistolState;

    FireState(engine::Ref<engine::Transform> restPoint, engine::Ref<engine::Transform> aimPoint,
              engine::Ref<engine::SceneObject> weapon, engine::Ref<engine::Animator> animator, PistolState& owner);

    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;

private:
    bool CanShoot() const;
};
