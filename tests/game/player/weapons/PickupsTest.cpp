/*
 * Runs the pickup, cure, rack, pedestal, clip and reload components in a live engine world and
 * checks what they leave in the preference store, on the components and in the scene. The fixture
 * sets up one listening GetGun, and the tests bring contact about by raising the GetGun message or
 * by calling onTriggerEnter directly, so no physics step has to make two bodies meet. What a
 * component does with a contact turns on the collider's name or tag, which is why the tests build
 * objects from little else. Removal shows only after a frame has run, so checks for a vanished
 * object come after frames(1).
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameSetup.h"
#include "game/framework/GameManager.h"
#include "game/framework/ItemManager.h"
#include "game/framework/MSGManager.h"
#include "game/player/weapons/ClipSupply.h"
#include "game/player/weapons/Cure.h"
#include "game/player/weapons/GetGun.h"
#include "game/player/weapons/Gun.h"
#include "game/player/weapons/ReloadAmmo.h"
#include "game/player/weapons/UnlockWeaponPror.h"
#include "game/player/weapons/WeaponAttack.h"
#include "game/player/weapons/WeaponLock.h"
#include "game/player/weapons/WeaponProperty.h"
#include "tests/game/player/PlayerRig.h"
#include "tests/support/EngineTest.h"

// Pickups turned into stored inventory, rack weapons and pedestals unlocked by the hands, medicine
// and clips taken by touch, and the reload gesture.
namespace {

class PickupsTest : public testsupport::EngineTest {
protected:
    // The closing frame lets the new components start, so a test can raise the message or read the
    // store straight away. A component that a test adds itself has not had that frame yet, which
    // is why several tests run another one before the first touch.
    void SetUp() override {
        EngineTest::SetUp();
        GameSetup::registerAll();
        engine::SceneObject& managers = engine::createObject("Managers");
        managers.addComponent<GameManager>();
        inventory = &managers.addComponent<ItemManager>();
        engine::SceneObject& pickupObject = engine::createObject("GetGun");
        engine::AudioSource& sound = pickupObject.addComponent<engine::AudioSource>();
        sound.setClip(engine::resources().load<engine::AudioClip>("Placeholder/Sounds/Pickup"));
        pickup = &pickupObject.addComponent<GetGun>();
        frames(1);
    }

    // The default tag is the one under which GetGun accepts an object. The collider is returned
    // rather than the object because both the message and onTriggerEnter take a collider.
    static engine::BoxCollider& thing(const std::string& name, const char* tag = "Weapon") {
        engine::SceneObject& o = engine::createObject(name);
        o.setTag(tag);
        return o.addComponent<engine::BoxCollider>();
    }
    // Only the name tells a hand from other colliders here, as the tag stays neutral. Each call
    // makes a new object, so two touches by the same hand come from two different colliders.
    static engine::BoxCollider& hand(const char* name) { return thing(name, "Untagged"); }
    // A key that was never written reads as 0, which the medicine checks rely on for their
    // starting count.
    static int stored(const std::string& key) { return engine::preferences().getInt(key); }

    ItemManager* inventory = nullptr;
    GetGun* pickup = nullptr;
};

}  // namespace

// Each row presets the counts to 3, raises one pickup and compares the store. The preset shows how
// a count changed: 3 means untouched, 4 or 53 means added to, and a value such as 50 for an
// unowned MachineGun means the old count was replaced.
TEST_F(PickupsTest, EachPickupNameAddsItsRowToTheStore) {
    struct Case {
        const char* name;
        bool owned;
        std::map<std::string, int> after;  // every other key involved stays at 3
    };
    // For an unowned Shotgun the weapon's own count is set to 6 and its HAS flag to 1. For an
    // owned one that count stays at 3 and the 6 rounds go to the reserve instead, 3 + 6 = 9 under
    // supply4_ShotGun. Grenades and medicine have no separate reserve, so both cases add one to
    // their own count, 3 + 1 = 4.
    const std::vector<Case> cases = {
        {"Rockets", false, {{"Rockets", 4}, {"RocketsHAS", 1}}},  // adds, never overwrites the stock
        {"Rockets", true, {{"Rockets", 4}}},
        {"RocketLuncher", false, {{"RocketLuncher", 1}, {"RocketLuncherHAS", 1}, {"Rockets", 3}}},
        {"RocketLuncher", true, {{"RocketLuncher", 3}, {"Rockets", 4}}},
        {"MachineGun", false, {{"MachineGun", 50}, {"MachineGunHAS", 1}}},
        {"LightMachineGun", true, {{"LightMachineGun", 3}, {"supply3_M", 53}}},
        {"SniperRifle", false, {{"SniperRifle", 5}, {"SniperRifleHAS", 1}, {"supply1_L", 3}}},
        {"SniperRifle", true, {{"SniperRifle", 3}, {"supply1_L", 8}}},
        {"MultipleMachineGun", false, {{"MultipleMachineGun", 200}, {"supply3_M", 3}}},
        {"MultipleMachineGun", true, {{"MultipleMachineGun", 3}, {"supply3_M", 203}}},
        {"Pistol", false, {{"Pistol", 10}, {"PistolHAS", 1}, {"supply2_S", 3}}},
        {"Pistol", true, {{"Pistol", 3}, {"supply2_S", 13}}},
        {"Shotgun", false, {{"Shotgun", 6}, {"ShotgunHAS", 1}}},
        {"Shotgun", true, {{"Shotgun", 3}, {"supply4_ShotGun", 9}}},
        {"Grenade", false, {{"Grenade", 4}, {"GrenadeHAS", 1}}},
        {"Grenade", true, {{"Grenade", 4}, {"GrenadeHAS", 1}}},
        {"TaserKing", false, {{"TaserKing", 60}, {"TaserKingHAS", 1}, {"TaserBattery", 3}}},
        {"TaserKing", true, {{"TaserKing", 3}, {"TaserBattery", 63}}},
        {"TaserBattery", false, {{"TaserBattery", 63}, {"TaserBatteryHAS", 0}}},
        {"Medicine20", false, {{"Medicine20", 4}, {"Medicine20HAS", 1}}},
        {"Medicine80", true, {{"Medicine80", 4}, {"Medicine80HAS", 1}}},
        {"supply1_L", false, {{"supply1_L", 53}}},
        {"supply3_M", false, {{"supply3_M", 53}}},
        {"supply2_S", false, {{"supply2_S", 53}}},
        {"supply4_ShotGun", false, {{"supply4_ShotGun", 15}}},  // the shop adds its own amount
        {"Rifle", false, {{"Rifle", 3}, {"RifleHAS", 1}}},
        {"KUKRI", false, {{"KUKRI", 3}, {"KUKRIHAS", 1}}},
    };
    // These keys are shared between weapons. They are checked in each row even when the row does
    // not list them, so a pickup that credits the wrong reserve fails too.
    const char* keys[] = {"Rockets", "supply1_L", "supply2_S", "supply3_M", "supply4_ShotGun", "TaserBattery"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.owned ? " owned" : " not owned"));
        engine::PreferenceStore& store = engine::preferences();
        for (const char* key : keys) store.setInt(key, 3);
        store.setInt(c.name, 3);
        // Ownership is stored under the weapon's name with HAS appended, and this flag alone
        // separates the two rows of a weapon.
        store.setInt(std::string(c.name) + "HAS", c.owned ? 1 : 0);
        engine::BoxCollider& picked = thing(c.name);
        MSGManager::Instance().GetGun.raise(&picked);
        for (const auto& [key, value] : c.after) EXPECT_EQ(stored(key), value) << key;
        for (const char* key : keys) {
            // A key is skipped when the row gives its value or when it is the pickup itself.
            // Wrapping the name in a std::string makes this a comparison of text and not of two
            // pointers.
            if (!c.after.count(key) && key != std::string(c.name)) EXPECT_EQ(stored(key), 3) << key;
        }
        EXPECT_FALSE(store.hasUnsavedChanges()) << "saved at once";
        // The frame carries out the removal, and it also clears the name for the next row, which
        // may create an object called the same.
        frames(1);
        EXPECT_EQ(engine::findObject(c.name), nullptr) << "the picked object is gone";
    }
}

// No frame runs between the three deliveries, so the object is still there for each of them. The
// credit must therefore be barred by something other than the object being gone: the result is 50,
// not 150.
TEST_F(PickupsTest, OnePickupIsCreditedOnceWhateverReachesItInOneFrame) {
    engine::preferences().setInt("supply2_S", 0);
    engine::BoxCollider& picked = thing("supply2_S");
    MSGManager::Instance().GetGun.raise(&picked);  // a ray release
    MSGManager::Instance().GetGun.raise(&picked);  // a tap hitting it as well
    pickup->onTriggerEnter(picked);                  // and the pickup's own trigger
    EXPECT_EQ(stored("supply2_S"), 50);
    frames(1);
    EXPECT_EQ(engine::findObject("supply2_S"), nullptr);
}

// The crate bears the name of a real pickup, so its tag is the only ground for turning it down.
// The message may also carry no collider at all, and that must neither crash nor change the store.
TEST_F(PickupsTest, AnUntaggedColliderIsIgnored) {
    engine::preferences().setInt("supply2_S", 0);
    engine::BoxCollider& crate = thing("supply2_S", "Prop");
    MSGManager::Instance().GetGun.raise(&crate);
    MSGManager::Instance().GetGun.raise(nullptr);
    frames(1);
    EXPECT_EQ(stored("supply2_S"), 0);
    EXPECT_NE(engine::findObject("supply2_S"), nullptr);
}

TEST_F(PickupsTest, APickupInTheFirstThreeSecondsIsSilent) {
    const engine::AudioSource& sound = *pickup->object().getComponent<engine::AudioSource>();
    MSGManager::Instance().GetGun.raise(&thing("Medicine10"));
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_EQ(stored("Medicine10"), 1);
    // At 64 frames a second this is three seconds, on top of the frame already run in SetUp, so
    // the second pickup falls after the silent period. Only the sound depends on the time: the
    // count goes up in both cases.
    frames(3 * 64);
    MSGManager::Instance().GetGun.raise(&thing("Medicine10"));
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_EQ(stored("Medicine10"), 2);
}

// The flags are independent, so one touch can credit several medicines: Medicine10 goes from 0 to
// 1 and Medicine30 from 2 to 3, while the unset Medicine20 stays at 0. The second left-hand touch
// comes before the object is removed and must add nothing.
TEST_F(PickupsTest, MedicineTouchedByTheLeftHandAddsOneOfEachFlag) {
    engine::preferences().setInt("Medicine30", 2);
    Cure& cure = engine::createObject("Cure").addComponent<Cure>();
    cure.isMedicine10 = true;
    cure.isMedicine30 = true;
    frames(1);
    cure.onTriggerEnter(hand("IK_Rhand"));
    EXPECT_EQ(stored("Medicine10"), 0) << "only the left hand takes it";
    cure.onTriggerEnter(hand("IK_Lhand"));
    cure.onTriggerEnter(hand("IK_Lhand"));
    EXPECT_EQ(stored("Medicine10"), 1);
    EXPECT_EQ(stored("Medicine30"), 3);
    EXPECT_EQ(stored("Medicine20"), 0);
    frames(1);
    EXPECT_EQ(engine::findObject("Cure"), nullptr);
}

TEST_F(PickupsTest, ARackWeaponUnlocksForTheLeftHandWhenItIsAnItem) {
    testsupport::PlayerRig rig = testsupport::PlayerRig::build();
    // The model on the rack carries the same name as the touched gun. Its collider starts
    // disabled, so finding it enabled later proves that the unlocking reached the rack.
    engine::BoxCollider& rackModel = testsupport::PlayerRig::child(*rig.rack, "Shotgun").addComponent<engine::BoxCollider>();
    rackModel.setEnabled(false);
    Gun& gun = engine::createObject("Shotgun").addComponent<Gun>();
    Gun& stranger = engine::createObject("Crowbar").addComponent<Gun>();
    // Shotgun is on this list and Crowbar is not, which is the only difference between the two
    // guns when the left hand touches them.
    inventory->itemName = {"Pistol", "Shotgun"};
    GameManager::Instance->itemManager = inventory;
    frames(2);
    gun.onTriggerEnter(hand("IK_Rhand"));
    EXPECT_TRUE(gun.isLocked);
    stranger.onTriggerEnter(hand("IK_Lhand"));
    EXPECT_TRUE(stranger.isLocked) << "not an item name";
    EXPECT_FALSE(rackModel.enabled());
    gun.onTriggerEnter(hand("IK_Lhand"));
    EXPECT_FALSE(gun.isLocked);
    EXPECT_TRUE(rackModel.enabled());
    frames(1);
    EXPECT_NE(engine::findObject("Shotgun"), nullptr) << "a rack weapon stays";

    // A plain WeaponProperty asks for no particular hand: a collider of any name sets it off, and
    // its object is removed.
    WeaponProperty& plain = engine::createObject("Loose").addComponent<WeaponProperty>();
    plain.onTriggerEnter(hand("Anything"));
    frames(1);
    EXPECT_EQ(engine::findObject("Loose"), nullptr);
}

// Follows one weapon name through locking, display and unlocking. The wall object shows the lock's
// effect, and the inactive objects serve as templates that a pedestal puts on show.
TEST_F(PickupsTest, APedestalShowsOneTemplateAndAHandUnlocksIt) {
    engine::SceneObject& manager = engine::createObject("WeaponLockManager");
    WeaponLock& locks = manager.addComponent<WeaponLock>();
    engine::SceneObject& rifleOnWall = engine::createObject("Rifle");
    engine::BoxCollider& rifleCollider = rifleOnWall.addComponent<engine::BoxCollider>();
    engine::MeshRenderer& rifleLook = rifleOnWall.addComponent<engine::MeshRenderer>();
    locks.weapons = {&rifleOnWall};
    // Locking works by name on the objects in the weapons list. It disables the collider and turns
    // the material red, and the last two checks of this test look for the reverse.
    locks.lockWeapon("Rifle");
    EXPECT_FALSE(rifleCollider.enabled());
    EXPECT_EQ(rifleLook.material().color, (engine::Color{1, 0, 0, 1}));

    // This second object named Rifle is the template, kept inactive so that it does not count as
    // part of the scene. The Muzzle child is there to show that the displayed rifle has its muzzle
    // switched off.
    engine::SceneObject& rifle = engine::createObject("Rifle");
    testsupport::PlayerRig::child(rifle, "Muzzle");
    rifle.setActive(false);
    engine::SceneObject& blade = engine::createObject("KUKRI");
    blade.setTag("Melee");
    blade.setActive(false);
    struct Case {
        engine::SceneObject* only;
        bool muzzleShown;
    };
    for (const Case& c : {Case{&rifle, false}, Case{&blade, true}}) {
        SCOPED_TRACE(c.only->name());
        engine::SceneObject& stand = engine::createObject("Pedestal");
        UnlockWeaponPror& pedestal = stand.addComponent<UnlockWeaponPror>();
        // With a single template in the list the pedestal has no choice to make, so the outcome is
        // the same in each run.
        pedestal.weaponPrefab = {c.only};
        frames(1);
        engine::SceneObject& shown = *pedestal.weaponInside;
        EXPECT_EQ(shown.transform().parent(), &stand.transform());
        EXPECT_EQ(shown.transform().localScale(), (engine::Vec3{1.5f, 1.5f, 1.5f}));
        // KUKRI has no Muzzle child, so this check applies to the rifle's round only.
        if (engine::Transform* muzzle = shown.transform().findChild("Muzzle")) {
            EXPECT_EQ(muzzle->object().activeSelf(), c.muzzleShown);
        }
        // The test never assigns the controller, so the pedestal must have found the WeaponLock in
        // the scene during its first frame.
        EXPECT_EQ(pedestal.controller.get(), &locks);
        pedestal.onTriggerEnter(hand("IK_Rhand"));
        frames(1);
        EXPECT_EQ(engine::findObject("Pedestal"), nullptr);
    }
    EXPECT_TRUE(rifleCollider.enabled());
    EXPECT_EQ(rifleLook.material().color, (engine::Color{1, 1, 1, 1}));
}

TEST_F(PickupsTest, AClipPickupRaisesTheCounterOfTheGunInHand) {
    testsupport::PlayerRig rig = testsupport::PlayerRig::build();
    WeaponAttack& core = rig.controller->muzzle->object().addComponent<WeaponAttack>();
    // The component is disabled to keep its own per-frame work out of the test, so only the clip
    // changes currentClip.
    core.setEnabled(false);
    ClipSupply& clip = engine::createObject("Clip").addComponent<ClipSupply>();
    clip.increment = 2;
    frames(1);
    // An elbow is not a hand and is ignored. The left hand then adds the increment, 0 + 2 = 2, and
    // the right hand touching in the same frame must not raise it to 4.
    clip.onTriggerEnter(hand("Elbow"));
    EXPECT_EQ(core.currentClip, 0);
    clip.onTriggerEnter(hand("IK_Lhand"));
    clip.onTriggerEnter(hand("IK_Rhand"));
    EXPECT_EQ(core.currentClip, 2);
    // The clip was never told which gun to supply. It found the attack core through the rig's
    // controller.
    EXPECT_EQ(clip.muzzle.get(), &core);
}

TEST_F(PickupsTest, TheReloadGestureFollowsTheWeaponInHand) {
    testsupport::PlayerRig rig = testsupport::PlayerRig::build();
    InputT2& player = *rig.controller;
    engine::SceneObject& zone = engine::createObject("ReloadGesture");
    engine::AudioSource& cue = zone.addComponent<engine::AudioSource>();
    cue.setClip(engine::resources().load<engine::AudioClip>("Placeholder/Sounds/Pickup"));
    ReloadAmmo& gesture = zone.addComponent<ReloadAmmo>();
    gesture.inputScript = &player;
    frames(4 * 64);

    struct Case {
        const char* toucher;
        bool reloadState;
        bool picked;
        bool isloadBefore;
        bool isloadAfter;
        bool cue;
    };
    // Touching reloadLocal clears isload and plays the cue only if the reload state, the picked
    // flag and isload are all true, and each of the next three rows drops one of them. The right
    // hand needs none of these and sets isload, without a cue.
    const Case cases[] = {
        {"reloadLocal", true, true, true, false, true},
        {"reloadLocal", true, false, true, true, false},
        {"reloadLocal", false, true, true, true, false},
        {"reloadLocal", true, true, false, false, false},
        {"IK_Rhand", false, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.toucher) + " " + std::to_string(c.reloadState) + std::to_string(c.picked));
        // The cue may still be playing from the row before, so it is stopped to let isPlaying
        // speak for this touch alone.
        cue.stop();
        player.isReloadState = c.reloadState;
        player.IsPic = c.picked;
        gesture.isload = c.isloadBefore;
        gesture.onTriggerEnter(hand(c.toucher));
        EXPECT_EQ(gesture.isload, c.isloadAfter);
        EXPECT_EQ(cue.isPlaying(), c.cue);
    }

    // The controller's reload action (the desktop's reload key) takes the right hand's path.
    const auto reloadKey = [&] {
        // The scripted backend delivers an event at a given frame number, so the key press is
        // booked for the next frame and frames(1) then plays that frame.
        engine::input().useScriptedBackend().atFrame(engine::time().frameCount() + 1,
                                                     engine::ActionEvent{player.reload, engine::ActionPhase::Started, 1.0f});
        frames(1);
    };
    gesture.isload = false;
    reloadKey();
    EXPECT_TRUE(gesture.isload);

    // The axe is really in the hand while SelectWeapon still says Pistol. Both ways to reload must
    // go by the held object, so isload stays false for the touch and for the key.
    engine::SceneObject& axe = testsupport::PlayerRig::child(*rig.rig, "TacticalAXE");
    player.weaponInHand = &axe.transform();
    player.SelectWeapon = "Pistol";  // the menu's last choice does not count
    gesture.isload = false;
    gesture.onTriggerEnter(hand("IK_Rhand"));
    EXPECT_FALSE(gesture.isload) << "nothing with a melee weapon in hand";
    reloadKey();
    EXPECT_FALSE(gesture.isload);
}
