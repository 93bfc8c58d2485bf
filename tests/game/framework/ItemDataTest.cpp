/*
 * Checks the item tables, a set of maps keyed by item in which a missing entry has a meaning of
 * its own. Small helpers turn a lookup into an optional value and sort an item into a kind by
 * which maps hold it. The tests then go over all items for completeness, compare sample rows cell
 * by cell, and try name parsing and fallback lookup. The last test saves and reloads the player's
 * position through the preferences.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "game/framework/ItemData.h"
#include "tests/support/EngineTest.h"

using Item = ItemData::ItemName;

namespace {

// Keeps a missing entry apart from a stored 0. The pistol's price is 0 and comes back as a value,
// while a melee weapon's clip comes back empty.
template <typename V>
std::optional<V> entry(const std::map<Item, V>& map, Item item) {
    const auto found = map.find(item);
    return found == map.end() ? std::nullopt : std::optional<V>(found->second);
}

// Builds the list from the numeric values, so it covers the whole enumeration only while that runs
// from 0 to kItemCount - 1.
std::vector<Item> everyItem() {
    std::vector<Item> items;
    for (int i = 0; i < ItemData::kItemCount; ++i) items.push_back(static_cast<Item>(i));
    return items;
}

// The kinds of rows, by the cells a row fills.
enum class Kind { RangedWeapon, MeleeWeapon, Ammunition, Medicine, Other };

// A kind needs its exact set of cells, both present and absent. A weapon with damage and a clip
// but no ammunition type matches no rule and ends as Other, which the completeness test reports.
Kind kindOf(Item item) {
    const bool damage = ItemData::Damage().count(item), recover = ItemData::Recover().count(item);
    const bool clip = ItemData::Clip().count(item), ammo = ItemData::AmmoType().count(item);
    // These three cells belong together; an item with only one or two of them counts as not
    // aiming.
    const bool aims = ItemData::Frequency().count(item) && ItemData::Force().count(item) && ItemData::Range().count(item);
    if (damage && aims && clip && ammo && !recover) return Kind::RangedWeapon;
    if (damage && !aims && !clip && !ammo && !recover) return Kind::MeleeWeapon;
    if (!damage && !aims && clip && !ammo && !recover) return Kind::Ammunition;
    if (!damage && !aims && !clip && !ammo && recover) return Kind::Medicine;
    return Kind::Other;
}

// One expected table row. An empty optional means the item must be absent from that map, so a
// surplus entry fails as well as a missing one.
struct Row {
    Item item;
    std::optional<int> damage;
    std::optional<float> frequency, force, range;
    std::optional<int> recover, clip, price;
    std::optional<Item> ammo;
    const char* name;
    const char* introduce;
};
constexpr std::nullopt_t no = std::nullopt;

}  // namespace

TEST(ItemDataTest, EveryItemIsARangedOrMeleeWeaponAmmunitionOrMedicineWithAPriceANameAndAText) {
    for (const Item item : everyItem()) {
        const std::string name(ItemData::nameOf(item));
        SCOPED_TRACE(name);
        EXPECT_NE(kindOf(item), Kind::Other);
        EXPECT_TRUE(ItemData::Price().count(item));
        EXPECT_TRUE(ItemData::ItempublicName().count(item));
        EXPECT_TRUE(ItemData::Introduce().count(item));
        // The name must lead back to the same item, which also means that no two items share a
        // name.
        EXPECT_EQ(ItemData::parseItemName(name), item);
    }
    // Every item was found in the loop, so an equal size rules out entries for anything else.
    EXPECT_EQ(ItemData::ItempublicName().size(), size_t{ItemData::kItemCount});
}

TEST(ItemDataTest, EveryRangedWeaponsAmmunitionIsAnAmmunitionRowButTheGrenadesWhichIsItself) {
    for (const auto& [weapon, ammunition] : ItemData::AmmoType()) {
        SCOPED_TRACE(std::string(ItemData::nameOf(weapon)));
        // The grenade is its own ammunition, and its row has damage, so it could not pass as an
        // ammunition row.
        if (weapon == Item::Grenade) {
            EXPECT_EQ(ammunition, Item::Grenade);
        } else {
            EXPECT_EQ(kindOf(ammunition), Kind::Ammunition);
        }
    }
}

// A sample of the table, one row of each kind and the rows whose names differ from their items'.
TEST(ItemDataTest, SampleRowsHoldTheirCells) {
    // The cells follow the order of Row: damage, frequency, force, range, recover, clip, price,
    // ammunition, name, text. The space at the end of "10 Sytette " belongs to the stored name.
    const Row sample[] = {
        {Item::Pistol, 100, 0.4f, 1, 20, no, 10, 0, Item::supply2_S, "Pistol", "10 rounds of 9mm Ammo."},
        {Item::Grenade, 800, 3, 10, 4, no, 1, 40, Item::Grenade, "Grenade",
         "Press right trigger to pull out fuse \r\nand release right trigger to fire."},
        {Item::RTAK2, 100, no, no, no, no, no, 100, no, "XMAS", "Make 80 damage for one attack."},
        {Item::supply4_ShotGun, no, no, no, no, no, 12, 30, no, "12 Gauge", "12 rounds of 12 Gauge buckshot."},
        {Item::Medicine10, no, no, no, no, 10, no, 20, no, "10 Sytette ", "Recover 10% of health."},
        {Item::Medicine50, no, no, no, no, 50, no, 80, no, "Hemostatic L", "Recover 50% of health."},
    };
    for (const Row& row : sample) {
        SCOPED_TRACE(std::string(ItemData::nameOf(row.item)));
        EXPECT_EQ(entry(ItemData::Damage(), row.item), row.damage);
        EXPECT_EQ(entry(ItemData::Frequency(), row.item), row.frequency);
        EXPECT_EQ(entry(ItemData::Force(), row.item), row.force);
        EXPECT_EQ(entry(ItemData::Range(), row.item), row.range);
        EXPECT_EQ(entry(ItemData::Recover(), row.item), row.recover);
        EXPECT_EQ(entry(ItemData::Clip(), row.item), row.clip);
        EXPECT_EQ(entry(ItemData::Price(), row.item), row.price);
        EXPECT_EQ(entry(ItemData::AmmoType(), row.item), row.ammo);
        // Wrapped in a string so that the characters are compared and not two addresses.
        EXPECT_EQ(entry(ItemData::ItempublicName(), row.item), std::string(row.name));
        EXPECT_EQ(entry(ItemData::Introduce(), row.item), std::string(row.introduce));
    }
}

TEST(ItemDataTest, OnlyTheExactNameParses) {
    // Other case, copy suffixes, the shop's spelling of the axe, empty text and a mere beginning
    // of a name are all refused.
    for (const char* text : {"pistol", "Pistol(Clone)", "Pistol (1)", "TracticalAXE", "", "Medicine"}) {
        EXPECT_EQ(ItemData::parseItemName(text), std::nullopt) << text;
    }
}

TEST(ItemDataTest, TheTryLookupGivesTheFallbackForAnItemWithoutAnEntry) {
    // A melee weapon has no clip, so the fallback 1 comes back. The rifle has an entry, and its 25
    // wins over the fallback.
    EXPECT_EQ(ItemData::lookupOr(ItemData::Clip(), Item::KUKRI, 1), 1);
    EXPECT_EQ(ItemData::lookupOr(ItemData::Clip(), Item::Rifle, 1), 25);
}

// Unlike the table tests, this one needs the engine's objects and preferences.
class PlayerPointTest : public testsupport::EngineTest {};

TEST_F(PlayerPointTest, TheSavedPositionIsTheLocalOneAndMissingKeysReadZero) {
    EXPECT_EQ(ItemData::LoadPLayerPoint(), (engine::Vec3{0, 0, 0}));
    engine::SceneObject& parent = engine::createObject("Room");
    parent.transform().setPosition({0, 4, 0});
    engine::SceneObject& player = engine::createObject("Player");
    player.transform().setParent(&parent.transform(), false);
    // Under a parent at height 4 the world height is 4 - 2 = 2, so a saved -2 can only be the
    // local value.
    player.transform().setLocalPosition({1.5f, -2, 3});
    ItemData::SetPlayerPoint(player.transform());
    EXPECT_EQ(ItemData::LoadPLayerPoint(), (engine::Vec3{1.5f, -2, 3}));
    // Each axis has its own key: without this one only y falls back to 0, and x and z keep what
    // was saved.
    engine::preferences().deleteKey("PlayerPosY");
    EXPECT_EQ(ItemData::LoadPLayerPoint(), (engine::Vec3{1.5f, 0, 3}));
}
