/*
 * Loads the real game scene and checks how item counts, ownership marks, credits and difficulty
 * travel between the preference store and ItemManager. A test seeds the store before the scene
 * loads, because the load chooses between writing the starting inventory and reading the saved
 * one, and a stored "Pistol" decides for reading. After that the tests drive the inventory through
 * the reset flag, scripted key presses or a relaunch, and compare the store with the counts in
 * memory. The pickup tests at the end need no game scene: they add an item component to a named
 * object and read what it took from the name.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/physics/BoxCollider.h"
#include "game/GameSetup.h"
#include "game/framework/GameManager.h"
#include "game/framework/DevelopmentKeys.h"
#include "game/framework/ItemManager.h"
#include "game/framework/Medicine.h"
#include "game/framework/Melee.h"
#include "game/level/GameScenes.h"
#include "tests/game/GameSceneTest.h"

namespace {

// The inventory of the game scene, by position.
const std::vector<std::string> kInventory = {
    "Pistol", "Grenade", "Rifle", "Shotgun", "LightMachineGun", "SniperRifle", "TaserKing", "MachineGun",
    "MultipleMachineGun", "RocketLuncher", "JungleKing", "KUKRI", "RTAK2", "TacticalAXE", "supply1_L",
    "supply4_ShotGun", "TaserBattery", "supply2_S", "supply3_M", "Rockets", "Medicine10", "Medicine20",
    "Medicine30", "Medicine50", "Medicine80", "supplyTaserKing"};

// The cases are indices into kInventory: 0 is Pistol, 2 Rifle, 17 supply2_S and 18 supply3_M. A
// name inserted in the middle of that list shifts the later ones, so these numbers must move with
// it.
int startingCount(size_t position) {
    switch (position) {
        case 0: return 10;
        case 2: return 25;
        case 17: return 30;
        case 18: return 50;
        default: return 0;
    }
}

// The helpers are static because the inventory, the store and the input are reached through global
// accessors; the fixture keeps no state of its own.
class InventoryTest : public testsupport::GameSceneTest {
protected:
    // Looks the instance up at each call, so after a reload it yields the new scene's inventory. A
    // game scene must have been loaded first.
    static ItemManager& inventory() { return *ItemManager::instance; }
    // The starting inventory, as the store holds it.
    static void expectStartingInventory(const engine::PreferenceStore& store) {
        for (size_t i = 0; i < kInventory.size(); ++i) {
            // 22 of the 26 names expect 0, so the key itself is checked too: a zero count has to
            // be written, not left out.
            EXPECT_TRUE(store.hasKey(kInventory[i])) << kInventory[i];
            EXPECT_EQ(store.getInt(kInventory[i]), startingCount(i)) << kInventory[i];
        }
        for (const char* owned : {"PistolHAS", "RifleHAS", "JungleKingHAS"}) EXPECT_EQ(store.getInt(owned), 1);
        EXPECT_TRUE(store.hasKey("Point"));
        EXPECT_EQ(store.getInt("Point"), 0);
        EXPECT_EQ(store.getFloat("Difficulty"), 1.0f);
    }
    // A development key, pressed and released; it answers only with the keys switched on.
    static void pressKey(engine::Key key) {
        engine::ScriptedInputBackend& script = engine::input().useScriptedBackend();
        // The press is booked for the coming frame and the release for the one after, so nothing
        // happens until the caller runs frames: one frame delivers the press, a second the
        // release.
        const uint64_t next = engine::time().frameCount() + 1;
        script.atFrame(next, engine::KeyEvent{key, true});
        script.atFrame(next + 1, engine::KeyEvent{key, false});
    }
};

}  // namespace

TEST_F(InventoryTest, AFreshInstallWritesTheStartingInventoryAndTheDifficultyDefault) {
    loadGameScene();
    expectStartingInventory(engine::preferences());
    EXPECT_EQ(inventory().itemName, kInventory);
    // itemNum runs parallel to itemName, so the position in kInventory serves for both.
    for (size_t i = 0; i < kInventory.size(); ++i) EXPECT_EQ(inventory().itemNum[i], startingCount(i));
    EXPECT_FALSE(inventory().IsReplay);
    EXPECT_EQ(GameManager::Instance->itemManager.get(), &inventory());
}

// The erase and the whole starting inventory go to the file in one transaction: a process killed
// before it leaves the old store, after it the whole inventory, never an erased store with a marker.
TEST_F(InventoryTest, TheStartingInventoryIsOnDiskAsSoonAsItIsWritten) {
    loadGameScene();
    // The test itself saves nothing, so having no pending changes means the load has already
    // written the file.
    EXPECT_FALSE(engine::preferences().hasUnsavedChanges());
    // A second reader of the file sees what a process killed right now would leave behind.
    const engine::PreferenceStore onDisk(engine::preferences().file());
    expectStartingInventory(onDisk);
}

TEST_F(InventoryTest, ASecondRunKeepsCountsAndOwnership) {
    engine::PreferenceStore& store = engine::preferences();
    // This key makes it a second run; without it the load would write the starting inventory over
    // the values below.
    store.setInt("Pistol", 7);
    store.setInt("supply2_S", 120);
    store.setInt("ShotgunHAS", 1);
    store.setInt("Point", 900);
    store.setInt("IsFirstPlay", 1);
    loadGameScene();
    EXPECT_EQ(inventory().GetNumByName("Pistol"), 7);
    EXPECT_EQ(inventory().GetNumByName("supply2_S"), 120);
    EXPECT_EQ(inventory().GetNumByName("Rifle"), 0);  // absent keys leave the count
    EXPECT_FALSE(store.hasKey("Rifle"));
    EXPECT_EQ(store.getInt("ShotgunHAS"), 1);
    EXPECT_EQ(store.getInt("Point"), 900);
    EXPECT_EQ(store.getInt("IsFirstPlay"), 1);
}

TEST_F(InventoryTest, AResetErasesEverythingAndWritesTheStartingInventoryBeforeTheReload) {
    engine::PreferenceStore& store = engine::preferences();
    // The seeded values differ from the starting ones, so a leftover would show: Pistol 1 against
    // 10, Point 5000 against 0, Difficulty 3 against 1.
    store.setInt("Pistol", 1);
    store.setInt("HPUI", 1);
    store.setInt("AdsCount", 4);
    store.setInt("IsFirstPlay", 1);
    store.setInt("Point", 5000);
    store.setFloat("Difficulty", 3.0f);
    loadGameScene();
    inventory().IsReplay = true;  // what a reset button does
    engine::scenes().load(GameScenes::kGameScene);
    frames(1);  // the old scene's inventory runs its frame before the reload replaces it
    for (const char* erased : {"HPUI", "AdsCount", "IsFirstPlay"}) EXPECT_FALSE(store.hasKey(erased)) << erased;
    expectStartingInventory(store);
    // The second frame belongs to the reloaded scene, whose inventory starts with the flag down
    // and reads what the old one wrote.
    frames(1);
    EXPECT_FALSE(inventory().IsReplay);  // the reloaded scene found "Pistol" and loaded
    // "Rifle" was not in the store before the reset, so 25 can come only from the starting
    // inventory written by it.
    EXPECT_EQ(inventory().GetNumByName("Rifle"), 25);
}

// The game a player runs leaves the saved progress alone whatever keys are pressed.
TEST_F(InventoryTest, DevelopmentKeysAreInertUnlessSwitchedOn) {
    engine::preferences().setInt("Pistol", 1);
    engine::preferences().setInt("Point", 70);
    loadGameScene();
    // The count in memory has no key in the store. A save would create "Shotgun" and an erase
    // would zero the 9, so either would be noticed below.
    inventory().itemNum[3] = 9;
    for (const engine::Key key : {engine::Key::Digit0, engine::Key::Digit2, engine::Key::Digit3}) {
        pressKey(key);
        // Two frames let both the press and the release pass before the next key is scripted.
        frames(2);
    }
    EXPECT_EQ(engine::preferences().getInt("Point"), 70);
    EXPECT_FALSE(engine::preferences().hasKey("Shotgun"));
    EXPECT_EQ(inventory().itemNum[3], 9);
    EXPECT_FALSE(engine::log().contains("删除所有数据！！！"));

    // The counter-check: the same key press now takes effect, so the silence above came from the
    // switch and not from input that failed to arrive.
    DevelopmentKeys::setEnabled(true);
    pressKey(engine::Key::Digit0);
    frames(1);
    EXPECT_EQ(engine::preferences().getInt("Point"), 0);
    engine::resetEngine();
    EXPECT_FALSE(DevelopmentKeys::enabled());  // a new engine starts with them off
}

TEST_F(InventoryTest, TheEraseKeyZeroesTheCountsAndWritesTheStartingInventoryInTheSameFrame) {
    engine::preferences().setInt("Pistol", 1);
    engine::preferences().setInt("Point", 70);
    loadGameScene();
    DevelopmentKeys::setEnabled(true);
    pressKey(engine::Key::Digit0);
    // A single frame is enough: the press arrives in it, and the store and the counts in memory
    // must both be renewed by its end.
    frames(1);
    EXPECT_TRUE(engine::log().contains("删除所有数据！！！"));
    expectStartingInventory(engine::preferences());
    EXPECT_EQ(inventory().GetNumByName("Pistol"), 10);
    EXPECT_EQ(inventory().object().transform().position(), (engine::Vec3{88.0f, 8.1f, -80.0f}));
}

TEST_F(InventoryTest, SaveAndLoadKeysCarryTheCountsToAndFromTheStore) {
    loadGameScene();
    DevelopmentKeys::setEnabled(true);
    // Memory holds 9 and the store no such key, so the 9 found after the save came from memory.
    // The store is then changed to 4 to prove the load in the other direction.
    inventory().itemNum[3] = 9;
    pressKey(engine::Key::Digit2);
    frames(2);
    EXPECT_TRUE(engine::log().contains("保存数据成功！！！"));
    EXPECT_EQ(engine::preferences().getInt("Shotgun"), 9);
    engine::preferences().setInt("Shotgun", 4);
    pressKey(engine::Key::Digit3);
    frames(2);
    EXPECT_TRUE(engine::log().contains("加载数据成功！！！"));
    EXPECT_EQ(inventory().itemNum[3], 4);
}

TEST_F(InventoryTest, EveryEraseWritesTheDifficultyDefaultAgain) {
    engine::preferences().setFloat("Difficulty", 2.0f);
    // Called without loading a scene: the erase is static and works on the store alone, and so
    // does the difficulty query below.
    ItemManager::EraseStore();
    EXPECT_EQ(engine::preferences().getFloat("Difficulty"), 1.0f);
    EXPECT_EQ(GameManager::GetDifficulty(), 1.0f);
}

TEST_F(InventoryTest, CreditsNeverOverflow) {
    const int max = std::numeric_limits<int>::max();
    const int min = std::numeric_limits<int>::min();
    struct Case {
        int stored;
        int added;
        int expected;
    };
    // The sum stops at the limits of int instead of wrapping: max - 5 plus 100 gives max, and min
    // + 5 minus 100 gives min. The first two cases stay inside the range and are plain sums, such
    // as 100 - 40 = 60.
    for (const Case& c : {Case{0, 150, 150}, Case{100, -40, 60}, Case{max - 5, 100, max}, Case{min + 5, -100, min}}) {
        engine::preferences().setInt("Point", c.stored);
        ItemManager::AddPoint(c.added);
        EXPECT_EQ(engine::preferences().getInt("Point"), c.expected) << c.stored << " + " << c.added;
    }
}

TEST_F(InventoryTest, TheStoredDataSurviveARestart) {
    loadGameScene();
    engine::preferences().setInt("Rifle", 17);
    engine::preferences().setInt("SniperRifleHAS", 1);
    engine::preferences().setInt("Point", 320);
    engine::quitApplication();
    // The quit gets a frame to run before the relaunch on the same files.
    frames(1);

    relaunchOnTheSameData();
    loadGameScene();

    EXPECT_EQ(inventory().GetNumByName("Rifle"), 17);
    // Not set by this test: 10 is the starting count written by the first load, and it has to
    // survive beside the changed values.
    EXPECT_EQ(inventory().GetNumByName("Pistol"), 10);
    EXPECT_EQ(engine::preferences().getInt("SniperRifleHAS"), 1);
    EXPECT_EQ(engine::preferences().getInt("Point"), 320);
}

// Pickups.

TEST_F(InventoryTest, AMedicineCopyDropsTheSuffixTakesItsRowAndCanBeTakenAfterOneSecond) {
    engine::SceneObject& pickup = engine::createObject("Medicine30(Clone)");
    auto& collider = pickup.addComponent<engine::BoxCollider>();
    // Switched off by hand so that the pickup's own switching on can be seen.
    collider.setEnabled(false);
    auto& medicine = pickup.addComponent<Medicine>();
    // No frame has run yet: the name is trimmed and the row's values are taken while the component
    // is being added.
    EXPECT_EQ(pickup.name(), "Medicine30");
    EXPECT_EQ(medicine.ItemType, ItemData::ItemName::Medicine30);
    EXPECT_EQ(medicine.Clip, 1);
    EXPECT_EQ(medicine.Price, 60);
    EXPECT_EQ(medicine.Recover, 30);
    EXPECT_EQ(medicine.Name, "30 Sytette");
    // One second is 64 frames, so the collider is still off after 63 and on after the next.
    frames(63);
    EXPECT_FALSE(collider.enabled());
    frames(1);
    EXPECT_TRUE(collider.enabled());
}

TEST_F(InventoryTest, AMeleePickupWithoutClipOrAnAmmunitionRowTakesTheDefaults) {
    engine::SceneObject& pickup = engine::createObject("KUKRI");
    auto& melee = pickup.addComponent<Melee>();
    EXPECT_EQ(melee.Clip, 1);
    EXPECT_EQ(melee.Price, 80);
    EXPECT_EQ(melee.Introduce, "Make 80 damage for one attack.");
}

TEST_F(InventoryTest, APickupNamedLikeNoItemLogsAndDisablesItself) {
    // Unlike "(Clone)", the suffix " (1)" is not dropped, so the whole name is looked up and
    // matches no item.
    engine::SceneObject& pickup = engine::createObject("Medicine30 (1)");
    auto& collider = pickup.addComponent<engine::BoxCollider>();
    collider.setEnabled(false);
    auto& item = pickup.addComponent<Item>();
    EXPECT_FALSE(item.enabled());
    EXPECT_TRUE(engine::log().contains("\"Medicine30 (1)\" is not an item name"));
    // 128 frames are two seconds, twice the wait after which a valid pickup turns its collider on.
    frames(128);  // the frame goes on, and the pickup never becomes takeable
    EXPECT_FALSE(collider.enabled());
}
