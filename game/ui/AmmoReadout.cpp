#include "game/ui/AmmoReadout.h"

#include "engine/data/Data.h"

const char* AmmoReadout::reserveKey(const std::string& weapon) {
    if (weapon == "RocketLuncher") return "Rockets";
    if (weapon == "TaserKing") return "TaserBattery";
    if (weapon == "SniperRifle") return "supply1_L";
    if (weapon == "Pistol") return "supply2_S";
    if (weapon == "Shotgun") return "supply4_ShotGun";
    return "supply3_M";
}

AmmoReadout AmmoReadout::of(const std::string& weaponInHand, bool melee, int bullet) {
    if (melee) return {};
    const engine::PreferenceStore& store = engine::preferences();
    if (weaponInHand == "Grenade") return {std::to_string(store.getInt("Grenade")), ""};
    return {std::to_string(store.getInt(reserveKey(weaponInHand))), std::to_string(bullet) + " /"};
}
