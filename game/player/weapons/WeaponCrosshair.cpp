/*
 * Derives the crosshair's visibility from the weapon type alone, keeping no state.
 */
#include "game/player/weapons/WeaponCrosshair.h"

#include "engine/render/Crosshair.h"

void WeaponCrosshair::Follow(const IChangeState& weapon) {
    engine::Crosshair::setWanted(weapon.WeaponType() == E_WeaponType::ThrermalWeapon);
}
