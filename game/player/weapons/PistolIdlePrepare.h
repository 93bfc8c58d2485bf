#pragma once

#include "game/player/weapons/BaseState.h"

class PistolState;

// Lowering the pistol after firing; Idle once the lowering has mostly played.
class PistolIdlePrepare : public BaseState {
public:
    PistolState& pistolState;

    PistolIdlePrepare(engine::Ref<engine::SceneObject> weapon, engine::Ref<engine::Animator> animator,
                      PistolState& owner);

    void OnEnter() override;
    void OnExit() override {}
    void OnUpdate() override;
};
