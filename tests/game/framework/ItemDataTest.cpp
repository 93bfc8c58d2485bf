#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "game/framework/ItemData.h"
#include "tests/support/EngineTest.h"

using Item = ItemData::ItemName;

namespace {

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

// The item table as the shop, the weapons and the pickups expect it.
const Row kRows[] = {
    {Item::Pistol, 100, 0.4f, 1, 20, no, 10, 0, Item::supply2_S, "Pistol", "10 rounds of 9mm Ammo."},
    {Item::Grenade, 800, 3, 10, 4, no, 1, 40, Item::Grenade, "Grenade",
     "Press right trigger to pull out fuse \r\nand release right trigger to fire."},
    {Item::Rifle, 150, 0.25f, 2, 100, no, 25, 0, Item::supply3_M, "Rifle", "25 rounds of 5.7mm Ammo."},
    {Item::Shotgun, 600, 1.5f, 4, 8, no, 6, 300, Item::supply4_ShotGun, "Shotgun", "6 rounds of 12 Gauge."},
    {Item::LightMachineGun, 200, 0.2f, 3, 200, no, 50, 600, Item::supply3_M, "LightMachineGun",
     "50 rounds of 5.7mm Ammo."},
    {Item::SniperRifle, 1000, 2, 7, 300, no, 5, 240, Item::supply1_L, "SniperRifle", "5 rounds of 12.7mm Ammo."},
    {Item::TaserKing, 30, 0.1f, 0, 6, no, 60, 300, Item::TaserBattery, "TaserKing",
     "Fire 60 seconds of high voltage electricity."},
    {Item::MachineGun, 200, 0.15f, 3, 200, no, 50, 800, Item::supply3_M, "MachineGun", "50 rounds of 5.7mm Ammo."},
    {Item::MultipleMachineGun, 200, 0.05f, 4, 200, no, 200, 1500, Item::supply3_M, "MultipleMachineGun",
     "200 rounds of 5.7mm Ammo."},
    {Item::RocketLuncher, 1200, 3.5f, 4, 100, no, 1, 300, Item::Rockets, "RocketLuncher",
     "Including 1 rounds of rocket only."},
    {Item::JungleKing, 50, no, no, no, no, no, 0, no, "JungleKing", "Make 50 damage for one attack."},
    {Item::KUKRI, 80, no, no, no, no, no, 80, no, "KUKRI", "Make 80 damage for one attack."},
    {Item::RTAK2, 100, no, no, no, no, no, 100, no, "XMAS", "Make 80 damage for one attack."},
    {Item::TacticalAXE, 120, no, no, no, no, no, 120, no, "TacticalAXE", "Make 120damage for one attack."},
    {Item::supply2_S, no, no, no, no, no, 50, 20, no, "9mm Ammo", "50 rounds of 9mm Ammo."},
    {Item::supply3_M, no, no, no, no, no, 50, 30, no, "5.7mm Ammo", "50 rounds of 5.7mm Ammo."},
    {Item::supply1_L, no, no, no, no, no, 15, 60, no, "12.7mm Ammo", "15 rounds of 12.7mm Ammo."},
    {Item::supply4_ShotGun, no, no, no, no, no, 12, 30, no, "12 Gauge", "12 rounds of 12 Gauge buckshot."},
    {Item::TaserBattery, no, no, no, no, no, 60, 150, no, "TaserBattery", "High voltage battery for TaserKing."},
    {Item::Rockets, no, no, no, no, no, 1, 50, no, "Rockets", "1 rounds of rockets."},
    {Item::Medicine10, no, no, no, no, 10, no, 20, no, "10 Sytette ", "Recover 10% of health."},
    {Item::Medicine20, no, no, no, no, 20, no, 40, no, "20 Sytette", "Recover 20% of health."},
    {Item::Medicine30, no, no, no, no, 30, no, 60, no, "30 Sytette", "Recover 30% of health."},
    {Item::Medicine50, no, no, no, no, 50, no, 80, no, "Hemostatic L", "Recover 50% of health."},
    {Item::Medicine80, no, no, no, no, 80, no, 100, no, "80 Sytette", "Recover 80% of health."},
};

template <typename V>
std::optional<V> entry(const std::map<Item, V>& map, Item item) {
    const auto found = map.find(item);
    return found == map.end() ? std::nullopt : std::optional<V>(found->second);
}

}  // namespace

TEST(ItemDataTest, EveryRowHoldsItsCellsAndNoOthers) {
    for (const Row& row : kRows) {
        const std::string name(ItemData::nameOf(row.item));
        SCOPED_TRACE(name);
        EXPECT_EQ(entry(ItemData::Damage(), row.item), row.damage);
        EXPECT_EQ(entry(ItemData::Frequency(), row.item), row.frequency);
        EXPECT_EQ(entry(ItemData::Force(), row.item), row.force);
        EXPECT_EQ(entry(ItemData::Range(), row.item), row.range);
        EXPECT_EQ(entry(ItemData::Recover(), row.item), row.recover);
        EXPECT_EQ(entry(ItemData::Clip(), row.item), row.clip);
        EXPECT_EQ(entry(ItemData::Price(), row.item), row.price);
        EXPECT_EQ(entry(ItemData::AmmoType(), row.item), row.ammo);
        EXPECT_EQ(entry(ItemData::ItempublicName(), row.item), std::string(row.name));
        EXPECT_EQ(entry(ItemData::Introduce(), row.item), std::string(row.introduce));
        EXPECT_EQ(ItemData::parseItemName(name), row.item);
    }
    EXPECT_EQ(ItemData::ItempublicName().size(), std::size(kRows));
}

TEST(ItemDataTest, OnlyTheExactNameParses) {
    for (const char* text : {"pistol", "Pistol(Clone)", "Pistol (1)", "TracticalAXE", "", "Medicine"}) {
        EXPECT_EQ(ItemData::parseItemName(text), std::nullopt) << text;
    }
}

TEST(ItemDataTest, TheTryLookupGivesTheFallbackForAnItemWithoutAnEntry) {
    EXPECT_EQ(ItemData::lookupOr(ItemData::Clip(), Item::KUKRI, 1), 1);
    EXPECT_EQ(ItemData::lookupOr(ItemData::Clip(), Item::Rifle, 1), 25);
}

class PlayerPointTest : public testsupport::EngineTest {};

TEST_F(PlayerPointTest, TheSavedPositionIsTheLocalOneAndMissingKeysReadZero) {
    EXPECT_EQ(ItemData::LoadPLayerPoint(), (engine::Vec3{0, 0, 0}));
    engine::SceneObject& parent = engine::createObject("Room");
    parent.transform().setPosition({0, 4, 0});
    engine::SceneObject& player = engine::createObject("Player");
    player.transform().setParent(&parent.transform(), false);
    player.transform().setLocalPosition({1.5f, -2, 3});
    ItemData::SetPlayerPoint(player.transform());
    EXPECT_EQ(ItemData::LoadPLayerPoint(), (engine::Vec3{1.5f, -2, 3}));
    engine::preferences().deleteKey("PlayerPosY");
    EXPECT_EQ(ItemData::LoadPLayerPoint(), (engine::Vec3{1.5f, 0, 3}));
}
