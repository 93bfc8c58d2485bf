#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/physics/BoxCollider.h"
#include "game/framework/Item.h"
#include "game/framework/MSGManager.h"
#include "game/level/Locker.h"
#include "tests/game/GameSceneTest.h"

// The laboratory's lockers in the game scene: each room kind's lockers, opened as the left-hand ray
// or a tap opens them, drop their rooms' loot, and what falls goes into the inventory when picked.
namespace {

class LaboratoryLockersTest : public testsupport::GameSceneTest {};

const char* kindOf(const Locker& locker) {
    if (locker.isSecurityRoom) return "security";
    if (locker.isMedicineRoom) return "medicine";
    if (locker.isFitnessRoom) return "fitness";
    return "common";
}

// What one pickup of that name adds to its own stored count (0 for a weapon, which is owned instead).
int unitsOf(const std::string& item) {
    if (item == "supply4_ShotGun") return 12;
    if (item.rfind("supply", 0) == 0) return 50;
    if (item == "TaserBattery") return 60;
    if (item == "Rockets" || item.rfind("Medicine", 0) == 0) return 1;
    return 0;
}

// A weapon's clip when it is granted, and the reserve that a pickup of it adds once it is owned.
struct WeaponLoot {
    int clip;
    const char* reserve;
};
const std::map<std::string, WeaponLoot> kWeaponLoot = {
    {"Rifle", {0, ""}}, {"Shotgun", {6, "supply4_ShotGun"}}, {"SniperRifle", {5, "supply1_L"}},
    {"LightMachineGun", {50, "supply3_M"}}};

}  // namespace

TEST_F(LaboratoryLockersTest, LockersOfEveryRoomKindDropLootThatPicksUpIntoTheInventory) {
    installedPastFirstRunInTheLift();
    loadGameScene();
    std::set<const Item*> placed;
    for (Item* item : engine::findComponents<Item>()) placed.insert(item);
    const std::vector<Locker*> lockers = engine::findComponents<Locker>();
    ASSERT_EQ(lockers.size(), 64u);
    std::map<std::string, int> dropsByKind;
    for (Locker* locker : lockers) {
        const size_t before = engine::findComponents<Item>().size();
        MSGManager::Instance().Locker.raise(locker->c.get());
        EXPECT_FALSE(locker->firstTrigger);
        EXPECT_FALSE(locker->c->enabled());
        dropsByKind[kindOf(*locker)] += static_cast<int>(engine::findComponents<Item>().size() - before);
    }
    for (const char* kind : {"security", "medicine", "fitness", "common"}) EXPECT_GT(dropsByKind[kind], 0) << kind;

    frames(70);  // a dropped pickup can be taken a second after it appears
    engine::PreferenceStore& store = engine::preferences();
    std::map<std::string, int> expected;
    std::vector<std::string> weapons;
    std::vector<Item*> drops;
    for (Item* item : engine::findComponents<Item>()) {
        if (placed.count(item)) continue;
        drops.push_back(item);
        const std::string& name = item->object().name();
        if (unitsOf(name) > 0) {
            expected[name] = (expected.count(name) ? expected[name] : store.getInt(name)) + unitsOf(name);
            continue;
        }
        const WeaponLoot& loot = kWeaponLoot.at(name);
        const bool owned = store.getInt(name + "HAS") != 0 || std::count(weapons.begin(), weapons.end(), name) > 0;
        weapons.push_back(name);
        if (!owned) {
            if (loot.clip > 0) expected[name] = loot.clip;
        } else if (*loot.reserve) {
            const std::string key = loot.reserve;
            expected[key] = (expected.count(key) ? expected[key] : store.getInt(key)) + loot.clip;
        }
    }
    for (Item* item : drops) {
        engine::BoxCollider& box = *item->object().getComponent<engine::BoxCollider>();
        EXPECT_TRUE(box.enabled()) << item->object().name();
        MSGManager::Instance().GetGun.raise(&box);  // as a tap on it does
    }
    frames(1);
    for (const auto& [name, count] : expected) EXPECT_EQ(store.getInt(name), count) << name;
    for (const std::string& name : weapons) EXPECT_EQ(store.getInt(name + "HAS"), 1) << name;
    size_t left = 0;
    for (Item* item : engine::findComponents<Item>()) left += placed.count(item) ? 0 : 1;
    EXPECT_EQ(left, 0u) << "every picked drop is gone";
}
