#pragma once

#include "game/player/weapons/IChangeState.h"

// The aiming mark follows the weapon just switched in: shown for a firearm (the taser and the
// grenade count as firearms), hidden for a melee weapon, which strikes where the hand swings.
class WeaponCrosshair {
public:
    static void Follow(const IChangeState& weapon);
};
