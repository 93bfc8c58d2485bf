/*
 * Checks that two ammunition displays, one on screen and one in the world, show the same reserve
 * and clip text for the weapon in hand. The fixture links both to one controller, and each test
 * changes that controller's weapon and runs frames so the displays can react. The reserve comes
 * from the preference store under a key chosen by the weapon's name. The clip comes from a bullet
 * count on each display, set by the test or written by an attack core.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Text3D.h"
#include "game/GameSetup.h"
#include "game/framework/GameManager.h"
#include "game/player/InputT2.h"
#include "game/player/weapons/WeaponAttack.h"
#include "game/ui/PlayerUIBack.h"
#include "game/ui/WeaponClipUI.h"
#include "tests/support/EngineTest.h"

// The screen and world-space ammunition displays: the reserve of the weapon in hand and its clip.
namespace {

class AmmoDisplaysTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameSetup::registerAll();
        engine::SceneObject& managers = engine::createObject("GameManager");
        managers.addComponent<GameManager>();
        engine::SceneObject& rig = engine::createObject("Rig");
        player = &rig.addComponent<InputT2>();
        // With the controller disabled it serves as plain data: the displays read the weaponInHand
        // and isMelee that the test assigns.
        player->setEnabled(false);
        // Instance is dereferenced here, so the manager component has to be added before this
        // line.
        GameManager::Instance->inputT2 = player;

        engine::SceneObject& screen = engine::createObject("PlayerUIBack");
        screenDisplay = &screen.addComponent<PlayerUIBack>();
        screenDisplay->txtAmmoUI = &engine::createObject("txtAmmoUI").addComponent<engine::RichTextLabel>();
        screenDisplay->txtClipUI = &engine::createObject("txtClipUI").addComponent<engine::RichTextLabel>();
        screenDisplay->input = player;
        engine::SceneObject& world = engine::createObject("WeaponClipUI");
        worldDisplay = &world.addComponent<WeaponClipUI>();
        worldDisplay->ammoUI = &engine::createObject("ammoUI").addComponent<engine::Text3D>();
        worldDisplay->clipUI = &engine::createObject("clipUI").addComponent<engine::Text3D>();
        worldDisplay->input = player;
    }

    // Makes a new object on each call and leaves the earlier ones in the world; only the
    // controller's pointer moves on. The object's name is what the displays go by.
    void hold(const char* weapon) { player->weaponInHand = &engine::createObject(weapon).transform(); }

    InputT2* player = nullptr;
    PlayerUIBack* screenDisplay = nullptr;
    WeaponClipUI* worldDisplay = nullptr;
};

}  // namespace

TEST_F(AmmoDisplaysTest, EachWeaponShowsItsOwnReserveAndItsClip) {
    engine::PreferenceStore& store = engine::preferences();
    const char* reserves[] = {"Rockets", "TaserBattery", "supply1_L", "supply2_S", "supply4_ShotGun", "supply3_M", "Grenade"};
    // Gives each key its own number, Rockets 1 up to Grenade 7, so a display reading the wrong key
    // shows a wrong digit.
    for (int i = 0; i < 7; ++i) store.setInt(reserves[i], i + 1);
    struct Case {
        const char* weapon;
        bool melee;
        const char* reserve;
        const char* clip;
    };
    // MultipleMachineGun and Rifle share supply3_M and so both expect 6. The grenade has a reserve
    // but no clip text, and the melee weapon shows neither, although bullet is 9 in every row.
    const Case cases[] = {
        {"RocketLuncher", false, "1", "9 /"}, {"TaserKing", false, "2", "9 /"},
        {"SniperRifle", false, "3", "9 /"},   {"Pistol", false, "4", "9 /"},
        {"Shotgun", false, "5", "9 /"},       {"MultipleMachineGun", false, "6", "9 /"},
        {"Rifle", false, "6", "9 /"},         {"Grenade", false, "7", ""},
        {"KUKRI", true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        hold(c.weapon);
        player->isMelee = c.melee;
        screenDisplay->bullet = 9;
        worldDisplay->bullet = 9;
        frames(1);
        EXPECT_EQ(screenDisplay->currentweaponName, c.weapon);
        EXPECT_EQ(screenDisplay->txtAmmoUI->text, c.reserve);
        EXPECT_EQ(screenDisplay->txtClipUI->text, c.clip);
        EXPECT_EQ(worldDisplay->currentweaponName, c.weapon);
        EXPECT_EQ(worldDisplay->ammoUI->text, c.reserve);
        EXPECT_EQ(worldDisplay->clipUI->text, c.clip);
    }
}

// The test never sets bullet itself, so the 17 can only come from the count stored under the
// weapon's name. The core sits on a child of the rifle, as it does on a weapon model.
TEST_F(AmmoDisplaysTest, TheAttackCoreInHandWritesBothDisplaysClipCounts) {
    engine::preferences().setInt("Rifle", 17);
    engine::SceneObject& rifle = engine::createObject("Rifle");
    engine::SceneObject& muzzle = engine::createObject("Muzzle");
    muzzle.transform().setParent(&rifle.transform());
    muzzle.addComponent<WeaponAttack>();
    hold("Rifle");
    frames(2);
    EXPECT_EQ(screenDisplay->txtClipUI->text, "17 /");
    EXPECT_EQ(worldDisplay->clipUI->text, "17 /");
}
