/*
 * Answers what an item costs and whether it is for sale, and books purchases in the preference
 * store. An item has two entries there: its count under its own name and its ownership under a
 * derived key. Prices and amounts come from GameManager through shopKey, while the store entries
 * use the item's name unchanged.
 */
#include "game/ui/Shop.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/data/Data.h"
#include "game/framework/GameManager.h"
#include "game/framework/GameTrace.h"
#include "game/framework/ItemManager.h"
#include "game/framework/MSGManager.h"

namespace {

constexpr const char* kCredits = "Point";
// Matched anywhere in an item's name and with case, so "Supply" would not match "supply".
constexpr const char* kConsumableWords[] = {"supply", "Medicine", "Rockets", "Grenade", "TaserBattery"};

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// For the item "Grenade" the key is "GrenadeHAS".
std::string ownershipKey(std::string_view item) { return std::string(item) + "HAS"; }

}  // namespace

// The shop table spells the axe "TracticalAXE"; its item name is "TacticalAXE".
std::string Shop::shopKey(std::string_view item) {
    return item == "TacticalAXE" ? std::string("TracticalAXE") : std::string(item);
}

int Shop::Price(std::string_view item) { return GameManager::GetWeaponPoint(shopKey(item)); }

int Shop::Amount(std::string_view item) { return GameManager::GetWeaponAmount(shopKey(item)); }

bool Shop::Owned(std::string_view item) { return engine::preferences().getInt(ownershipKey(item)) != 0; }

bool Shop::IsConsumable(std::string_view item) {
    for (const char* word : kConsumableWords) {
        if (contains(item, word)) return true;
    }
    return false;
}

bool Shop::OpensTip(std::string_view item) {
    if (Owned(item) && !IsConsumable(item)) return false;
    // With 3 grenades in stock the answer is false; with 0 it is true, even when they are owned.
    return !(contains(item, "Grenade") && engine::preferences().getInt(item) > 0);
}

bool Shop::Buy(const std::string& item) {
    engine::PreferenceStore& store = engine::preferences();
    const int price = Price(item);
    // Credits equal to the price are enough. The check comes before the first write, so a refusal
    // changes nothing.
    if (store.getInt(kCredits) < price) return false;
    store.setInt(ownershipKey(item), 1);
    // A count read back from the store is held within the range of the stored int.
    const int64_t count = int64_t{store.getInt(item)} + Amount(item);
    // Added in 64 bits and then capped: a count of 2147483640 plus 30 is stored as 2147483647
    // instead of overflowing.
    store.setInt(item, static_cast<int>(std::min<int64_t>(count, std::numeric_limits<int>::max())));
    ItemManager::AddPoint(-price);
    MSGManager::Instance().PointUp.raise(-price);
    // The credits are read again here, after the charge.
    GameTrace::purchase(item, price, store.getInt(kCredits));
    return true;
}
