#pragma once

#include "engine/animation/PlayingState.h"
#include "game/player/weapons/BaseState.h"

class PistolState;

// The pistol's reload. It ends at the clip's "ExitAmmont" event (through ReLoadAmmunExit) or at
// 0.8 of the clip, whichever comes first.
class PistolReLoadAmmuntion : public BaseState {
public:
    PistolState& pistoState;
    engine::Ref<engine::Transform> ReLoadAmmunStart;
    engine::Ref<engine::Transform> ReLoadAmmunEnd;
    int LayerIndex;
    engine::PlayingState stateInfo;  // what the layer played when the state was built; not read

    PistolReLoadAmmuntion(engine::Ref<engine::Transform> start, engine::Ref<engine::Transform> end, PistolState& owner,
                          engine::Ref<engine::SceneObject> weapon, engine::Ref<engine::Animator> animator,
                          int layerIndex);

    void OnEnter() override;
    void OnExit() override {}
    void OnUpdate() override;
    // Puts the weapon on the reload's end point.
    void ReLoadAmmoEnd() const;
};
