/*
 * Turns the weapon in hand into two display strings: inHand resolves the weapon through
 * GameManager, and of decides what to read from the preference store.
 */
#include "game/ui/AmmoReadout.h"

#include "engine/core/Link.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Data.h"
#include "game/framework/GameManager.h"
#include "game/player/InputT2.h"

const char* AmmoReadout::reserveKey(const std::string& weapon) {
    if (weapon == "RocketLuncher") return "Rockets";
    if (weapon == "TaserKing") return "TaserBattery";
    if (weapon == "SniperRifle") return "supply1_L";
    if (weapon == "Pistol") return "supply2_S";
    if (weapon == "Shotgun") return "supply4_ShotGun";
    // Any name not listed above shares this key, so a weapon with its own reserve needs its own
    // line.
    return "supply3_M";
}

AmmoReadout AmmoReadout::of(const std::string& weaponInHand, bool melee, int bullet) {
    if (melee) return {};
    const engine::PreferenceStore& store = engine::preferences();
    // Tested before reserveKey, which would give the grenade the supply3_M key.
    if (weaponInHand == "Grenade") return {std::to_string(store.getInt("Grenade")), ""};
    // With 30 stored and bullet at 7, the reserve is "30" and the clip is "7 /".
    return {std::to_string(store.getInt(reserveKey(weaponInHand))), std::to_string(bullet) + " /"};
}

AmmoReadout AmmoReadout::inHand(const engine::Component& owner, const engine::Ref<InputT2>& input, int bullet,
                                std::string& weaponInHand) {
    const GameManager& data = engine::need(owner, GameManager::Instance, "GameManager::Instance");
    const InputT2& player = engine::need(owner, data.inputT2, "GameManager::Instance.inputT2");
    // Written before the melee test, so the caller gets the name even when the readout is empty.
    weaponInHand = engine::need(owner, player.weaponInHand, "inputT2.weaponInHand").object().name();
    return of(weaponInHand, engine::need(owner, input, "input").isMelee, bullet);
}
