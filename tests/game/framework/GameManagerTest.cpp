#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "game/GameSetup.h"
#include "game/framework/ChangeLanugue.h"
#include "game/framework/GameManager.h"
#include "game/level/GameScenes.h"
#include "tests/game/GameSceneTest.h"

using GM = GameManager;

TEST(GameManagerTest, ShopPricesAndAmountsByExactName) {
    struct Case {
        const char* name;
        int point;
        int amount;
    };
    const Case cases[] = {
        {"Pistol", 50, 10},          {"Rifle", 250, 25},          {"Shotgun", 300, 6},
        {"LightMachineGun", 600, 50}, {"MachineGun", 800, 50},     {"MultipleMachineGun", 1500, 200},
        {"SniperRifle", 240, 6},     {"RocketLuncher", 180, 1},   {"TaserKing", 300, 60},
        {"Grenade", 40, 1},          {"JungleKing", 50, 10000},   {"KUKRI", 80, 10000},
        {"RTAK2", 100, 10000},       {"TracticalAXE", 10, 10000}, {"supply1_L", 60, 15},
        {"supply2_S", 20, 50},       {"supply3_M", 30, 50},       {"supply4_ShotGun", 20, 12},
        {"Rockets", 50, 1},          {"TaserBattery", 150, 60},   {"supplyTaserKing", 0, 60},
        {"Medicine10", 20, 1},       {"Medicine20", 40, 1},       {"Medicine30", 60, 1},
        {"Medicine50", 80, 1},       {"Medicine80", 100, 1},
        // Not in the table: the correctly spelled axe, a copy's name, another case, nothing.
        {"TacticalAXE", 0, 0},       {"Pistol(Clone)", 0, 0},     {"pistol", 0, 0},
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GM::GetWeaponPoint(c.name), c.point) << c.name;
        EXPECT_EQ(GM::GetWeaponAmount(c.name), c.amount) << c.name;
    }
    EXPECT_EQ(GM::GetWeaponDis("Shotgun"), 4);
    EXPECT_EQ(GM::GetWeaponDis("Pistol"), 8);
    EXPECT_EQ(GM::GetWeaponDis("Rifle"), 100);
}

TEST(GameManagerTest, OlderWeaponTablesAsTextAndEmptyOutsideTheEnumeration) {
    struct Row {
        const char *name, *damage, *rate, *force, *amount;
    };
    const Row rows[] = {
        {"LightMachineGun", "200", "0.2", "3", "50"}, {"Silencer", "150", "0.3", "1", "25"},
        {"Rifle", "150", "0.25", "2", "25"},          {"Shotgun", "500", "1.5", "5", "6"},
        {"Pistol", "100", "0.4", "1", "10"},          {"TaserKing", "30", "0.1", "0", "150"},
        {"MachineGun", "200", "0.15", "3", "50"},     {"RocketLuncher", "1200", "3.5", "50", "1"},
        {"SniperRifle", "600", "2", "6", "6"},        {"TacticalAXE", "300", "0", "2", "10000"},
        {"RTAK2", "200", "0", "2", "10000"},          {"JungleKing", "150", "0", "2", "10000"},
        {"KUKRI", "180", "0", "2", "10000"},          {"Grenade", "600", "3", "10", "1"},
        {"MultipleMachineGun", "200", "0.1", "4", "200"},
    };
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(GM::GetWeaponName(static_cast<GM::WeaponName>(i)), rows[i].name);
        EXPECT_EQ(GM::GetWeaponDamage(static_cast<GM::WeaponDamage>(i)), rows[i].damage);
        EXPECT_EQ(GM::GetAttackRate(static_cast<GM::AttackRate>(i)), rows[i].rate);
        EXPECT_EQ(GM::GetWeaponHitForce(static_cast<GM::WeaponHitForce>(i)), rows[i].force);
        EXPECT_EQ(GM::GetBulletAmount(static_cast<GM::BulletAmount>(i)), rows[i].amount);
    }
    for (int i : {-1, 15}) {
        EXPECT_EQ(GM::GetWeaponName(static_cast<GM::WeaponName>(i)), "");
        EXPECT_EQ(GM::GetWeaponDamage(static_cast<GM::WeaponDamage>(i)), "");
        EXPECT_EQ(GM::GetBulletAmount(static_cast<GM::BulletAmount>(i)), "");
    }
    EXPECT_EQ(GM::GetPlayer(GM::Player::PlayerHp), "5000");
    EXPECT_EQ(GM::GetPlayer(GM::Player::PlayerSpeed), "5");
    EXPECT_EQ(GM::GetPlayer(static_cast<GM::Player>(2)), "");
}

TEST(GameManagerTest, BossLoreFollowsTheLanguageFlagAndTheExactName) {
    ChangeLanugue::isChinese = false;
    const std::string english = GM::GetEnemyhint("HellDog Variant");
    EXPECT_EQ(english,
              "A terrifying mutant creature, its body\r\nhas basically petrified, its strength\r\n"
              "is great,and its vitality is extremely\r\nstrong.Do not touch it.");
    ChangeLanugue::isChinese = true;
    EXPECT_EQ(GM::GetEnemyhint("HellDog Variant"), "一种可怕的变异生物，它的肉体已经基本石化，\r\n"
                                                   "它的力量很大，生命力极强，不要去碰它。");
    EXPECT_NE(GM::GetEnemyhint("SuperCowboy Variant(Clone)"), "");
    EXPECT_EQ(GM::GetEnemyhint("SuperCowboy Variant"), "");
    EXPECT_EQ(GM::GetEnemyhint("Big Mutant(Clone)"), "");
    ChangeLanugue::isChinese = false;
}

namespace {

class GameManagerSceneTest : public testsupport::GameSceneTest {};

}  // namespace

TEST_F(GameManagerSceneTest, TheSceneFillsTheBossPicturesAndTheCurvesReadByName) {
    loadGameScene();
    GameManager& manager = *GameManager::Instance;
    EXPECT_EQ(manager.BossT2.size(), 10u);
    ASSERT_TRUE(manager.BossT2.count("SuperCowboy Variant(Clone)"));
    EXPECT_EQ(manager.BossT2.at("Big Mutant").get(), manager.BossTexture2.at(0).get());
    EXPECT_EQ(manager.BossT2.at("FemMutant_NoHair").get(), manager.BossTexture2.at(9).get());
    for (const char* name : {"AniCBIT", "AniCBREATH", "AniCROARING", "AniHellCBREATH", "AniGhostCROARING", "DocTalk"}) {
        const engine::AnimationCurve* curve = manager.curveByName(name);
        ASSERT_NE(curve, nullptr) << name;
        EXPECT_FALSE(curve->empty()) << name;
    }
    EXPECT_EQ(manager.curveByName("inputT2"), nullptr);
    EXPECT_EQ(manager.curveByName("Roar"), nullptr);
}

TEST_F(GameManagerSceneTest, TheDifficultyDefaultIsWrittenOnlyWhenAbsent) {
    engine::preferences().setInt("Pistol", 1);  // an installed game, so nothing is erased
    engine::preferences().setFloat("Difficulty", 3.0f);
    loadGameScene();
    EXPECT_EQ(engine::preferences().getFloat("Difficulty"), 3.0f);
    EXPECT_EQ(GameManager::GetDifficulty(), 3.0f);
}

TEST_F(GameManagerSceneTest, AStoredDifficultyThatIsNotFromOneToThreeReadsAsOne) {
    const float inf = std::numeric_limits<float>::infinity();
    for (float stored : {0.0f, 0.5f, 3.5f, -2.0f, inf, -inf}) {
        engine::preferences().setFloat("Difficulty", stored);
        EXPECT_EQ(GameManager::GetDifficulty(), 1.0f) << stored;
    }
    for (float stored : {1.0f, 2.0f, 3.0f}) {
        engine::preferences().setFloat("Difficulty", stored);
        EXPECT_EQ(GameManager::GetDifficulty(), stored);
    }
    engine::preferences().setString("Difficulty", "hard");
    EXPECT_EQ(GameManager::GetDifficulty(), 1.0f);
    engine::preferences().deleteKey("Difficulty");
    EXPECT_EQ(GameManager::GetDifficulty(), 1.0f);
}
