#pragma once

#include "engine/core/SceneObject.h"
#include "game/player/weapons/WeaponStateEnums.h"

// What every weapon state component offers its callers: the touch panel, the player
// controller's reload, the reload clips' event and the weapon menu.
class IChangeState {
public:
    virtual ~IChangeState() = default;

    // The layer of the hand animator that holds this weapon's states.
    virtual int LayerIndex() const = 0;
    virtual void ChangeState(E_State state) = 0;
    virtual E_WeaponType WeaponType() const = 0;
    // Switch-in and switch-out.
    virtual void ChangeWeapon() = 0;
    virtual void ChangeWeaponNull() = 0;

    // The first component of the weapon object that implements this, or nullptr.
    static IChangeState* FindOn(const engine::SceneObject& weapon) { return weapon.getComponent<IChangeState>(); }

protected:
    IChangeState() = default;
    IChangeState(const IChangeState&) = default;
    IChangeState& operator=(const IChangeState&) = default;
};
