#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/player/weapons/IChangeIdleSpeed.h"
#include "game/player/weapons/IChangeState.h"
#include "game/player/weapons/IFireType.h"

namespace engine {
class Animator;
}

class ChangeStateMgr;
class WeaponAttack;

// The pistol's weapon state component: rest, shot, lowering and reload of the pistol in the
// right hand, on layer 0 of the right hand's animator. The machine is built when the component
// starts; calls before that change no state.
class PistolState : public engine::Component, public IChangeState, public IFireType, public IChangeIdleSpeed {
public:
    static constexpr const char* kClassName = "PistolState";
    static void describe(engine::ClassBuilder& b);

    std::unique_ptr<ChangeStateMgr> stateMgr;
    engine::Ref<engine::Transform> normalPoint;       // rest point
    engine::Ref<engine::Transform> firePoint;         // aiming point
    engine::Ref<engine::Animator> ani;                // the right hand's animator
    engine::Ref<engine::SceneObject> rightControl;    // the pistol object that is moved
    engine::Ref<engine::Transform> leftControl;       // let go when the pistol goes to rest
    engine::Ref<WeaponAttack> weaponAttack;           // its clip and ready flag are read
    engine::Ref<engine::Transform> ReLoadAmmunStard;  // reload start point

    PistolState();
    ~PistolState() override;

    void onStarted() override;
    void onFrameStep() override;

    int LayerIndex() const override { return 0; }
    void ChangeState(E_State state) override;
    E_WeaponType WeaponType() const override { return E_WeaponType::ThrermalWeapon; }
    void ChangeWeapon() override;
    void ChangeWeaponNull() override;
    E_FireType FireType() const override { return E_FireType::SingleShot; }
    void ChangeIdleSpeed(float speed) override;

private:
    engine::Routine switchIn();
};
