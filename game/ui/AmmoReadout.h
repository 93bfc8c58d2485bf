#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace engine {
class Component;
}

class InputT2;

// What the ammunition displays show for the weapon in hand: the stored reserve, and the clip
// count followed by " /". A melee weapon shows nothing, the grenade its stock and no clip.
struct AmmoReadout {
    std::string reserve;
    std::string clip;

    static AmmoReadout of(const std::string& weaponInHand, bool melee, int bullet);
    // For the player's weapon in hand (named into `weaponInHand`), `input` telling a melee weapon;
    // the owner's step ends when a link is missing.
    static AmmoReadout inHand(const engine::Component& owner, const engine::Ref<InputT2>& input, int bullet,
                              std::string& weaponInHand);
    // The stored key of the weapon's reserve ammunition.
    static const char* reserveKey(const std::string& weapon);
};
