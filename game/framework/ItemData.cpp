/*
 * Holds the item table and serves it as one map per column. The rows are the single source: each
 * accessor builds its map from them on first use and returns the same map afterwards, leaving out
 * items whose cell is empty. Item names are translated to and from enumeration values through a
 * separate array that relies on the enumeration's order. The player's position goes through the
 * engine's preference store instead and shares nothing with the table.
 */
#include "game/framework/ItemData.h"

#include <array>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/data/Data.h"

namespace {

using Item = ItemData::ItemName;
// Marks an empty cell in the rows below. An empty cell gives no map entry at all, which is
// different from a cell holding 0.
constexpr std::nullopt_t none = std::nullopt;

// The cells are filled by position, so a new member in the middle shifts the meaning of the values
// after it in each row. Members of the same type, such as recover, clip and price, would be
// swapped without a compile error.
struct Row {
    Item item;
    std::optional<int> damage;
    std::optional<float> frequency;
    std::optional<float> force;
    std::optional<float> range;
    std::optional<int> recover;
    // For a weapon this is the magazine, for ammunition the units in one pickup. The Rifle takes
    // 25 and a supply3_M pickup holds 50, which is two full magazines.
    std::optional<int> clip;
    std::optional<int> price;
    // The item whose count feeds this weapon. Several weapons may share one, as the Rifle and both
    // machine guns share supply3_M, and the Grenade names itself because it is its own ammunition.
    std::optional<Item> ammoType;
    const char* publicName;
    const char* introduce;
};

// Weapons, then ammunition, melee weapons and medicine, in the order of the enumeration.
const std::vector<Row>& rows() {
    // A local static is built on first use, so the maps can be asked for during the start-up of
    // other static objects without meeting an unbuilt table.
    static const std::vector<Row> table = {
        {Item::Pistol, 100, 0.4f, 1.0f, 20.0f, none, 10, 0, Item::supply2_S, "Pistol", "10 rounds of 9mm Ammo."},
        {Item::Grenade, 800, 3.0f, 10.0f, 4.0f, none, 1, 40, Item::Grenade, "Grenade",
         "Press right trigger to pull out fuse \r\nand release right trigger to fire."},
        {Item::Rifle, 150, 0.25f, 2.0f, 100.0f, none, 25, 0, Item::supply3_M, "Rifle", "25 rounds of 5.7mm Ammo."},
        {Item::Shotgun, 600, 1.5f, 4.0f, 8.0f, none, 6, 300, Item::supply4_ShotGun, "Shotgun",
         "6 rounds of 12 Gauge."},
        {Item::LightMachineGun, 200, 0.2f, 3.0f, 200.0f, none, 50, 600, Item::supply3_M, "LightMachineGun",
         "50 rounds of 5.7mm Ammo."},
        {Item::SniperRifle, 1000, 2.0f, 7.0f, 300.0f, none, 5, 240, Item::supply1_L, "SniperRifle",
         "5 rounds of 12.7mm Ammo."},
        {Item::TaserKing, 30, 0.1f, 0.0f, 6.0f, none, 60, 300, Item::TaserBattery, "TaserKing",
         "Fire 60 seconds of high voltage electricity."},
        {Item::MachineGun, 200, 0.15f, 3.0f, 200.0f, none, 50, 800, Item::supply3_M, "MachineGun",
         "50 rounds of 5.7mm Ammo."},
        {Item::MultipleMachineGun, 200, 0.05f, 4.0f, 200.0f, none, 200, 1500, Item::supply3_M,
         "MultipleMachineGun", "200 rounds of 5.7mm Ammo."},
        {Item::RocketLuncher, 1200, 3.5f, 4.0f, 100.0f, none, 1, 300, Item::Rockets, "RocketLuncher",
         "Including 1 rounds of rocket only."},
        {Item::JungleKing, 50, none, none, none, none, none, 0, none, "JungleKing", "Make 50 damage for one attack."},
        {Item::KUKRI, 80, none, none, none, none, none, 80, none, "KUKRI", "Make 80 damage for one attack."},
        {Item::RTAK2, 100, none, none, none, none, none, 100, none, "XMAS", "Make 80 damage for one attack."},
        {Item::TacticalAXE, 120, none, none, none, none, none, 120, none, "TacticalAXE",
         "Make 120damage for one attack."},
        {Item::supply2_S, none, none, none, none, none, 50, 20, none, "9mm Ammo", "50 rounds of 9mm Ammo."},
        {Item::supply3_M, none, none, none, none, none, 50, 30, none, "5.7mm Ammo", "50 rounds of 5.7mm Ammo."},
        {Item::supply1_L, none, none, none, none, none, 15, 60, none, "12.7mm Ammo", "15 rounds of 12.7mm Ammo."},
        {Item::supply4_ShotGun, none, none, none, none, none, 12, 30, none, "12 Gauge",
         "12 rounds of 12 Gauge buckshot."},
        {Item::TaserBattery, none, none, none, none, none, 60, 150, none, "TaserBattery",
         "High voltage battery for TaserKing."},
        {Item::Rockets, none, none, none, none, none, 1, 50, none, "Rockets", "1 rounds of rockets."},
        {Item::Medicine10, none, none, none, none, 10, none, 20, none, "10 Sytette ", "Recover 10% of health."},
        {Item::Medicine20, none, none, none, none, 20, none, 40, none, "20 Sytette", "Recover 20% of health."},
        {Item::Medicine30, none, none, none, none, 30, none, 60, none, "30 Sytette", "Recover 30% of health."},
        {Item::Medicine50, none, none, none, none, 50, none, 80, none, "Hemostatic L", "Recover 50% of health."},
        {Item::Medicine80, none, none, none, none, 80, none, 100, none, "80 Sytette", "Recover 80% of health."},
    };
    return table;
}

// One map of the table: the rows whose cell for this column is filled.
template <typename V, typename Cell>
std::map<Item, V> column(Cell cell) {
    // The result is keyed by item, so its iteration order is that of the enumeration, whatever the
    // order of the rows.
    std::map<Item, V> map;
    for (const Row& row : rows()) {
        // Only the presence of a value is tested, not its size: the Pistol's price of 0 and the
        // TaserKing's force of 0 both get entries, while the KUKRI has none for force. Should two
        // rows name the same item, emplace keeps the first.
        if (const auto value = cell(row)) map.emplace(row.item, V(*value));
    }
    return map;
}

// Entry n must be the name of the enumeration value n, since both lookups convert by position
// alone. The array size rejects a surplus name at compile time, but a missing one would leave a
// null pointer at the end, which parseItemName would then try to read as text.
constexpr std::array<const char*, ItemData::kItemCount> kNames = {
    "Pistol", "Grenade", "Rifle", "Shotgun", "LightMachineGun", "SniperRifle", "TaserKing", "MachineGun",
    "MultipleMachineGun", "RocketLuncher", "JungleKing", "KUKRI", "RTAK2", "TacticalAXE", "supply2_S",
    "supply3_M", "supply1_L", "supply4_ShotGun", "TaserBattery", "Rockets", "Medicine10", "Medicine20",
    "Medicine30", "Medicine50", "Medicine80"};

}  // namespace

// The map is built once and never changed, so the reference stays valid for the rest of the run.
// Use lookupOr or find for items that may lack an entry: at throws for them, and the const map has
// no operator[].
const std::map<Item, int>& ItemData::Damage() {
    static const auto map = column<int>([](const Row& r) { return r.damage; });
    return map;
}
const std::map<Item, float>& ItemData::Frequency() {
    static const auto map = column<float>([](const Row& r) { return r.frequency; });
    return map;
}
const std::map<Item, float>& ItemData::Force() {
    static const auto map = column<float>([](const Row& r) { return r.force; });
    return map;
}
const std::map<Item, float>& ItemData::Range() {
    static const auto map = column<float>([](const Row& r) { return r.range; });
    return map;
}
const std::map<Item, int>& ItemData::Recover() {
    static const auto map = column<int>([](const Row& r) { return r.recover; });
    return map;
}
const std::map<Item, int>& ItemData::Clip() {
    static const auto map = column<int>([](const Row& r) { return r.clip; });
    return map;
}
const std::map<Item, int>& ItemData::Price() {
    static const auto map = column<int>([](const Row& r) { return r.price; });
    return map;
}
// Both key and value are items, so a weapon's ammunition can be looked up in turn in the other
// maps, for example Clip for the units of one pickup. Melee weapons, ammunition and medicine have
// no entry.
const std::map<Item, Item>& ItemData::AmmoType() {
    static const auto map = column<Item>([](const Row& r) { return r.ammoType; });
    return map;
}
const std::map<Item, std::string>& ItemData::ItempublicName() {
    // The text is wrapped in an optional only to fit what column expects. The wrapper is always
    // filled, so each row yields an entry, and its pointer must not be null because a string is
    // made from it.
    static const auto map = column<std::string>([](const Row& r) { return std::optional(r.publicName); });
    return map;
}
const std::map<Item, std::string>& ItemData::Introduce() {
    static const auto map = column<std::string>([](const Row& r) { return std::optional(r.introduce); });
    return map;
}

// A value outside the enumeration, made by a cast, throws std::out_of_range here. The view points
// at a literal and never dangles.
std::string_view ItemData::nameOf(ItemName item) { return kNames.at(static_cast<size_t>(item)); }

// The inverse of nameOf, by a linear search. Nothing is trimmed, so "Grenade(Clone)" finds nothing
// while "Grenade" gives position 1; Item therefore strips the suffix before it asks.
std::optional<ItemData::ItemName> ItemData::parseItemName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames[i]) return static_cast<ItemName>(i);
    }
    return std::nullopt;
}

// Takes the local position, so whoever restores it must set the local position under the same
// parent, not the world position.
void ItemData::SetPlayerPoint(const engine::Transform& transform) {
    const engine::Vec3 position = transform.localPosition();
    engine::PreferenceStore& store = engine::preferences();
    store.setFloat("PlayerPosX", position.x);
    store.setFloat("PlayerPosY", position.y);
    store.setFloat("PlayerPosZ", position.z);
}

// A store without the three keys gives 0, 0, 0, the same result as a player saved at the origin; a
// caller who must tell them apart has to ask the store for a key.
engine::Vec3 ItemData::LoadPLayerPoint() {
    const engine::PreferenceStore& store = engine::preferences();
    return {store.getFloat("PlayerPosX"), store.getFloat("PlayerPosY"), store.getFloat("PlayerPosZ")};
}
