/*
 * Checks the fixed tables of GameManager and the values it takes from the game scene and the
 * preferences. The table tests call static functions and need no scene; they pin down exact names,
 * sample rows and the answers for unknown names or indices. The later tests load the scene, then
 * read boss pictures, curves and the stored difficulty. Language flag and preferences are state
 * outside the manager, so each is set before the call that reads it.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "game/GameSetup.h"
#include "game/framework/ChangeLanugue.h"
#include "game/framework/GameManager.h"
#include "game/framework/ItemData.h"
#include "game/level/GameScenes.h"
#include "tests/game/GameSceneTest.h"

using GM = GameManager;

namespace {

// The shop's key of an item: its name, but for the axe, spelled "TracticalAXE" there.
std::string shopKey(ItemData::ItemName item) {
    return item == ItemData::ItemName::TacticalAXE ? "TracticalAXE" : std::string(ItemData::nameOf(item));
}

}  // namespace

TEST(GameManagerTest, TheShopChargesTheCardPriceButWhereItsTableSaysOtherwise) {
    using Item = ItemData::ItemName;
    // The comparison below works both ways: an item listed here whose shop price equals the card
    // price fails just as an unlisted one that differs.
    const std::set<Item> chargedOtherwise = {Item::Pistol,     Item::Rifle,       Item::RocketLuncher,
                                             Item::JungleKing, Item::TacticalAXE, Item::supply4_ShotGun};
    for (int i = 0; i < ItemData::kItemCount; ++i) {
        // Counts on the enumeration running from 0 to kItemCount - 1 without gaps.
        const Item item = static_cast<Item>(i);
        SCOPED_TRACE(shopKey(item));
        // An unknown name gives amount 0, so a positive amount proves the key is in the table. The
        // price cannot prove it, as supplyTaserKing costs 0 and is still listed.
        EXPECT_GT(GM::GetWeaponAmount(shopKey(item)), 0);
        const bool same = GM::GetWeaponPoint(shopKey(item)) == ItemData::Price().at(item);
        EXPECT_EQ(same, !chargedOtherwise.count(item));
    }
}

TEST(GameManagerTest, ShopPricesAndAmountsByExactName) {
    struct Case {
        const char* name;
        int point;
        int amount;
    };
    const Case cases[] = {
        {"Pistol", 50, 10}, {"MultipleMachineGun", 1500, 200}, {"TracticalAXE", 10, 10000},
        {"supply2_S", 20, 50}, {"supplyTaserKing", 0, 60}, {"Medicine80", 100, 1},
        // Not in the table: the correctly spelled axe, a copy's name, another case, nothing.
        {"TacticalAXE", 0, 0}, {"Pistol(Clone)", 0, 0}, {"pistol", 0, 0}, {"", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GM::GetWeaponPoint(c.name), c.point) << c.name;
        EXPECT_EQ(GM::GetWeaponAmount(c.name), c.amount) << c.name;
    }
    // Distances are looked up by the same exact names, without the suffix of a copy.
    EXPECT_EQ(GM::GetWeaponDis("Shotgun"), 4);
    EXPECT_EQ(GM::GetWeaponDis("Pistol"), 8);
    EXPECT_EQ(GM::GetWeaponDis("Rifle"), 100);
}

TEST(GameManagerTest, OlderWeaponTablesAsTextAndEmptyOutsideTheEnumeration) {
    std::set<std::string> names;
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE(i);
        // Collected in a set, so the size check after the loop fails if two indices share a name.
        names.insert(GM::GetWeaponName(static_cast<GM::WeaponName>(i)));
        for (const std::string& number :
             {GM::GetWeaponDamage(static_cast<GM::WeaponDamage>(i)), GM::GetAttackRate(static_cast<GM::AttackRate>(i)),
              GM::GetWeaponHitForce(static_cast<GM::WeaponHitForce>(i)),
              GM::GetBulletAmount(static_cast<GM::BulletAmount>(i))}) {
            // Starts below zero because a failed parse leaves it untouched; such an entry then
            // fails the range check too.
            float value = -1.0f;
            EXPECT_EQ(std::from_chars(number.data(), number.data() + number.size(), value).ec, std::errc{}) << number;
            EXPECT_GE(value, 0.0f);
        }
    }
    EXPECT_EQ(names.size(), 15u);
    // A sample: the first, the one weapon the item table lacks, the axe spelled right here, the last.
    struct Row {
        // One index serves all five tables, so their enumerations have to keep the same order.
        // Index 9, for example, is the axe in each of them.
        int index;
        const char *name, *damage, *rate, *force, *amount;
    };
    for (const Row& row : {Row{0, "LightMachineGun", "200", "0.2", "3", "50"}, Row{1, "Silencer", "150", "0.3", "1", "25"},
                           Row{9, "TacticalAXE", "300", "0", "2", "10000"},
                           Row{14, "MultipleMachineGun", "200", "0.1", "4", "200"}}) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(GM::GetWeaponName(static_cast<GM::WeaponName>(row.index)), row.name);
        EXPECT_EQ(GM::GetWeaponDamage(static_cast<GM::WeaponDamage>(row.index)), row.damage);
        EXPECT_EQ(GM::GetAttackRate(static_cast<GM::AttackRate>(row.index)), row.rate);
        EXPECT_EQ(GM::GetWeaponHitForce(static_cast<GM::WeaponHitForce>(row.index)), row.force);
        EXPECT_EQ(GM::GetBulletAmount(static_cast<GM::BulletAmount>(row.index)), row.amount);
    }
    // The first values outside on either side, as the valid ones run from 0 to 14. They give empty
    // text.
    for (int i : {-1, 15}) {
        EXPECT_EQ(GM::GetWeaponName(static_cast<GM::WeaponName>(i)), "");
        EXPECT_EQ(GM::GetWeaponDamage(static_cast<GM::WeaponDamage>(i)), "");
        EXPECT_EQ(GM::GetBulletAmount(static_cast<GM::BulletAmount>(i)), "");
    }
    EXPECT_EQ(GM::GetPlayer(GM::Player::PlayerHp), "5000");
    EXPECT_EQ(GM::GetPlayer(GM::Player::PlayerSpeed), "5");
    // The player table has two entries, 0 and 1, so 2 is the first value past its end.
    EXPECT_EQ(GM::GetPlayer(static_cast<GM::Player>(2)), "");
}

TEST(GameManagerTest, BossLoreFollowsTheLanguageFlagAndTheExactName) {
    // The flag is static and read at each call, so the same name gives the other language as soon
    // as it changes.
    ChangeLanugue::isChinese = false;
    const std::string english = GM::GetEnemyhint("HellDog Variant");
    // The line breaks are part of the stored text, and the comparison covers them.
    EXPECT_EQ(english,
              "A terrifying mutant creature, its body\r\nhas basically petrified, its strength\r\n"
              "is great,and its vitality is extremely\r\nstrong.Do not touch it.");
    ChangeLanugue::isChinese = true;
    EXPECT_EQ(GM::GetEnemyhint("HellDog Variant"), "一种可怕的变异生物，它的肉体已经基本石化，\r\n"
                                                   "它的力量很大，生命力极强，不要去碰它。");
    // The keys are not uniform: this boss is known only with the copy suffix, while the hell dog
    // above is found without it.
    EXPECT_NE(GM::GetEnemyhint("SuperCowboy Variant(Clone)"), "");
    EXPECT_EQ(GM::GetEnemyhint("Prefabs/Monster/Zombie/SuperCowboy Variant(Clone)"),
              GM::GetEnemyhint("SuperCowboy Variant(Clone)"));
    EXPECT_EQ(GM::GetEnemyhint("SuperCowboy Variant"), "");
    EXPECT_EQ(GM::GetEnemyhint("Big Mutant(Clone)"), "");
    // Put back because the flag outlives this test and would change the language for the ones
    // after it.
    ChangeLanugue::isChinese = false;
}

namespace {

// Adds nothing to the shared scene fixture; it only groups the tests that need its preferences or
// the loaded scene.
class GameManagerSceneTest : public testsupport::GameSceneTest {};

}  // namespace

TEST_F(GameManagerSceneTest, TheSceneFillsTheBossPicturesAndTheCurvesReadByName) {
    loadGameScene();
    GameManager& manager = *GameManager::Instance;
    EXPECT_EQ(manager.BossT2.size(), 10u);
    ASSERT_TRUE(manager.BossT2.count("SuperCowboy Variant(Clone)"));
    // Compares pointers: the map must refer to the very pictures in the list. The first and the
    // last index are checked, 0 and 9 of ten entries.
    EXPECT_EQ(manager.BossT2.at("Big Mutant").get(), manager.BossTexture2.at(0).get());
    EXPECT_EQ(manager.BossT2.at("FemMutant_NoHair").get(), manager.BossTexture2.at(9).get());
    for (const char* name : {"AniCBIT", "AniCBREATH", "AniCROARING", "AniHellCBREATH", "AniGhostCROARING", "DocTalk"}) {
        const engine::AnimationCurve* curve = manager.curveByName(name);
        // Stops the test here, since the next line would follow a null pointer.
        ASSERT_NE(curve, nullptr) << name;
        EXPECT_FALSE(curve->empty()) << name;
    }
    // A name that is not a known curve gives null rather than some default curve.
    EXPECT_EQ(manager.curveByName("inputT2"), nullptr);
    EXPECT_EQ(manager.curveByName("Roar"), nullptr);
}

TEST_F(GameManagerSceneTest, TheDifficultyDefaultIsWrittenOnlyWhenAbsent) {
    engine::preferences().setInt("Pistol", 1);  // an installed game, so nothing is erased
    // Stored before the scene loads, so that loading has a value to find and must leave it alone.
    engine::preferences().setFloat("Difficulty", 3.0f);
    loadGameScene();
    EXPECT_EQ(engine::preferences().getFloat("Difficulty"), 3.0f);
    EXPECT_EQ(GameManager::GetDifficulty(), 3.0f);
}

TEST_F(GameManagerSceneTest, AStoredDifficultyThatIsNotFromOneToThreeReadsAsOne) {
    const float inf = std::numeric_limits<float>::infinity();
    // Values under and over the range, among them both infinities. All read as 1, so 3.5 is not
    // pulled down to 3.
    for (float stored : {0.0f, 0.5f, 3.5f, -2.0f, inf, -inf}) {
        engine::preferences().setFloat("Difficulty", stored);
        EXPECT_EQ(GameManager::GetDifficulty(), 1.0f) << stored;
    }
    for (float stored : {1.0f, 2.0f, 3.0f}) {
        engine::preferences().setFloat("Difficulty", stored);
        EXPECT_EQ(GameManager::GetDifficulty(), stored);
    }
    // A value stored as text under the same key reads as 1, and so does a missing key.
    engine::preferences().setString("Difficulty", "hard");
    EXPECT_EQ(GameManager::GetDifficulty(), 1.0f);
    engine::preferences().deleteKey("Difficulty");
    EXPECT_EQ(GameManager::GetDifficulty(), 1.0f);
}
