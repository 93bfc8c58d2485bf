#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vec3.h"

namespace engine {
class Transform;
}

// The static item table: one row per item, and the player's saved position.
class ItemData {
public:
    // The value is the position. The names are also the objects' names of pickups and weapon
    // models, menu slot names and preference keys.
    enum class ItemName {
        Pistol, Grenade, Rifle, Shotgun, LightMachineGun, SniperRifle, TaserKing, MachineGun,
        MultipleMachineGun, RocketLuncher, JungleKing, KUKRI, RTAK2, TacticalAXE, supply2_S, supply3_M,
        supply1_L, supply4_ShotGun, TaserBattery, Rockets, Medicine10, Medicine20, Medicine30, Medicine50,
        Medicine80
    };
    static constexpr int kItemCount = 25;

    // An item has an entry only in the maps its row fills.
    static const std::map<ItemName, int>& Damage();
    static const std::map<ItemName, float>& Frequency();  // seconds between shots
    static const std::map<ItemName, float>& Force();      // hit force
    static const std::map<ItemName, float>& Range();      // metres
    static const std::map<ItemName, int>& Recover();      // percent of full health healed
    static const std::map<ItemName, int>& Clip();         // magazine size or units per pickup
    static const std::map<ItemName, int>& Price();        // credits shown on the item card
    static const std::map<ItemName, ItemName>& AmmoType();
    static const std::map<ItemName, std::string>& ItempublicName();
    static const std::map<ItemName, std::string>& Introduce();

    // The try-lookup for consumers that may meet items without an entry.
    template <typename V>
    static V lookupOr(const std::map<ItemName, V>& map, ItemName item, V fallback) {
        const auto found = map.find(item);
        return found == map.end() ? fallback : found->second;
    }

    static std::string_view nameOf(ItemName item);
    // The exact name, case included; nothing for any other text.
    static std::optional<ItemName> parseItemName(std::string_view name);

    // Stores the transform's local position as "PlayerPosX/Y/Z" (saved with the frame's changes).
    static void SetPlayerPoint(const engine::Transform& transform);
    // The stored position, 0 for each missing key.
    static engine::Vec3 LoadPLayerPoint();
};
