#pragma once

#include <string>

// What the ammunition displays show for the weapon in hand: the stored reserve, and the clip
// count followed by " /". A melee weapon shows nothing, the grenade its stock and no clip.
struct AmmoReadout {
    std::string reserve;
    std::string clip;

    static AmmoReadout of(const std::string& weaponInHand, bool melee, int bullet);
    // The stored key of the weapon's reserve ammunition.
    static const char* reserveKey(const std::string& weapon);
};
