#pragma once

#include "engine/core/SceneObject.h"
#include "game/player/weapons/WeaponStateEnums.h"

// A firearm that shoots single shots or runs of shots.
class IFireType {
public:
    virtual ~IFireType() = default;

    virtual E_FireType FireType() const = 0;

    static IFireType* FindOn(const engine::SceneObject& weapon) { return weapon.getComponent<IFireType>(); }

protected:
    IFireType() = default;
    IFireType(const IFireType&) = default;
    IFireType& operator=(const IFireType&) = default;
};
