/*
 * Drives the controller's fire and reload steps with real weapon cores: press or release the
 * trigger, run frames, then read the shot counter, clip, heat and log. The fixture's equip puts a
 * weapon in hand with a given tag and clip, and settle then lets its first firing interval pass,
 * without which an early press could be refused. Shots are counted as a difference, since the
 * counter is static and runs on between cases. Times are turned into frames of 1/64 s.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Text3D.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/HPController.h"
#include "game/enemies/ai/VigilAI.h"
#include "game/player/weapons/PistolState.h"
#include "game/player/weapons/ReloadAmmo.h"
#include "game/player/weapons/Taster.h"
#include "tests/game/player/weapons/WeaponRig.h"

using testsupport::kFrame;

namespace {

class FireStepTest : public testsupport::WeaponRigTest {
protected:
    // Lets every weapon's first interval pass (the cores count from the start of time).
    static void settle() { frames(256); }
    // Truncates to whole frames, so 0.5 s is exactly 32. It only lets time pass; the trigger stays
    // as the last press or release left it.
    static void holdFor(float seconds) { frames(static_cast<int>(seconds * 64.0f)); }
};

}  // namespace

// One press gives at most one shot, even if it came too early: the second press falls inside the
// core's interval and is not made good when the interval ends. With 5 rounds, the first and third
// presses fire and leave 3.
TEST_F(FireStepTest, SingleShotWeaponsAndRocketsFireOncePerPress) {
    struct Case {
        const char* item;
        const char* tag;
    };
    for (const Case& c : {Case{"Pistol", "SingleShotGun"}, Case{"SniperRifle", "SniperGun"},
                          Case{"RocketLuncher", "Rocket"}}) {
        SCOPED_TRACE(c.item);
        WeaponAttack& core = equip(c.item, c.tag, 5);
        settle();
        const int before = InputT2::fireNumber;
        press();
        frames(1);
        EXPECT_EQ(shotsSince(before), 1);
        release();
        frames(1);
        press();  // again, before the core's interval has passed
        holdFor(core.fireRate + 0.5f);
        EXPECT_EQ(shotsSince(before), 1);  // and holding on fires nothing more
        release();
        frames(1);
        press();
        frames(1);
        EXPECT_EQ(shotsSince(before), 2);
        EXPECT_EQ(core.currentAmmo, 3);
        release();
        frames(1);
        // The old weapon must be gone before the next one is equipped under the same rig.
        engine::destroy(*model_);
        frames(1);
    }
}

// Heat is the sum of firing time over several presses: an ordinary release keeps it, and only the
// release after overheating sets it back to zero.
TEST_F(FireStepTest, AContinuousWeaponOverheatsAfterItsAccumulatedFireAndStartsCoolAfterARelease) {
    // A clip this large cannot run dry first, so the shots stop because of heat alone.
    WeaponAttack& core = equip("MachineGun", "RepeaterGun", 5000);
    settle();
    press();
    holdFor(5.0f);
    release();
    frames(1);
    EXPECT_FALSE(controller_->isOverHeat);
    EXPECT_EQ(engine::log().count("结束音效"), 1u);  // the release ends the loop sound

    press();
    // 320 frames from the first press and 266 now make 586, or 9.156 s, still under the limit; the
    // next frame crosses it. Had the first release cleared the sum, this press would be far from
    // overheating.
    frames(266);  // 9.156 s of fire in all
    EXPECT_FALSE(controller_->isOverHeat);
    frames(1);
    EXPECT_TRUE(controller_->isOverHeat);
    // Overheating ends the loop sound by itself while the trigger is held; the check after another
    // second shows that it does so once and not every frame.
    EXPECT_EQ(engine::log().count("结束音效"), 2u);
    const int ammoAtOverheat = core.currentAmmo;
    holdFor(1.0f);
    EXPECT_EQ(core.currentAmmo, ammoAtOverheat);  // no more shots while held
    EXPECT_EQ(engine::log().count("结束音效"), 2u);

    release();
    frames(1);
    EXPECT_EQ(controller_->loopTime, 0.0f);
    press();
    holdFor(1.0f);
    EXPECT_LT(core.currentAmmo, ammoAtOverheat);
    EXPECT_FALSE(controller_->isOverHeat);
}

// Here the rate comes from the controller and not from the core, and the first shot waits for the
// spin-up clip.
TEST_F(FireStepTest, TheRotaryGunTicksAfterItsSpinUpAtTheControllersRate) {
    equip("MultipleMachineGun", "Gatling", 500);
    controller_->fireRate = 0.25f;
    settle();
    const int before = InputT2::fireNumber;
    press();
    frames(32);  // the spin-up clip is 0.5 s long
    // 32 frames are exactly 0.5 s and the clip has to be passed, not just reached, so nothing has
    // fired yet.
    EXPECT_EQ(shotsSince(before), 0);
    frames(2);
    EXPECT_EQ(shotsSince(before), 1);
    holdFor(1.0f);
    // 16 frames are exactly 0.25 s, which is not yet past the rate, hence 17. In the 64 frames
    // held here that gives three more shots, at 17, 34 and 51; a fourth would need 68.
    EXPECT_EQ(shotsSince(before), 4);  // one each first frame past 0.25 s: every 17 frames
    EXPECT_GT(controller_->rotateSpeed, 12.0f);
}

TEST_F(FireStepTest, TheTaserStopsByItselfWhenItsChargeRunsOut) {
    WeaponAttack& core = equip("TaserKing", "TaserGun", 1);
    engine::SceneObject& sensor = engine::createObject("Sensor");
    engine::SceneObject& target = engine::createObject("Creature");
    target.setTag("Enemy");
    target.addComponent<VigilAI>();
    target.addComponent<Enemy>();
    // Held long enough, it is harmed.
    target.addComponent<HPController>().hpText = &engine::createObject("HpText").addComponent<engine::Text3D>();
    target.transform().setPosition({0, 1, 3});
    sensor.addComponent<Taster>().target = &target.transform();
    core.taser = &sensor;
    // A short tick, so that the charge drains within the frames allowed below.
    controller_->fireRate = 0.1f;
    settle();
    press();
    holdFor(0.5f);
    EXPECT_TRUE(controller_->isFiring);
    // The trigger is never released here; the weapon has to end the press itself. The bound of 200
    // frames, a little over 3 s, turns a taser that never stops into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 200 && controller_->isFiring; ++i) frames(1);
    EXPECT_FALSE(controller_->isFiring);  // the press ended by itself
    EXPECT_EQ(core.currentAmmo, 0);
    EXPECT_EQ(engine::preferences().getInt("TaserKing"), 0);
    EXPECT_TRUE(controller_->isOverHeat);
}

// The click belongs to the press and not to the frame: 32 held frames give one, and a new press
// gives the second.
TEST_F(FireStepTest, AnEmptyClipClicksOncePerPress) {
    equip("Pistol", "SingleShotGun", 0);
    settle();
    const int before = InputT2::fireNumber;
    press();
    holdFor(0.5f);
    EXPECT_EQ(engine::log().count("没子弹开火音效"), 1u);
    release();
    frames(1);
    press();
    frames(2);
    EXPECT_EQ(engine::log().count("没子弹开火音效"), 2u);
    EXPECT_EQ(shotsSince(before), 0);
}

// Pulling works with the menu open and only the throw is refused. The same grenade is then thrown
// by a second press with the menu closed, and the stock falls from 2 to 1, so the refused release
// cost nothing.
TEST_F(FireStepTest, TheGrenadeIsPulledWhileHeldAndThrownOnReleaseUnlessTheMenuIsOpen) {
    WeaponAttack& core = equip("Grenade", "Untagged", 1, "Body");
    engine::preferences().setInt("Grenade", 2);
    settle();
    InputT2::isOpenUI = true;
    press();
    frames(2);
    EXPECT_TRUE(core.hasPulled);
    // Still the full 3 after two held frames.
    EXPECT_EQ(core.explodeTime, 3.0f);
    EXPECT_TRUE(controller_->isEnd);
    release();
    frames(1);
    EXPECT_FALSE(core.isThrowing);  // not thrown with the menu open
    InputT2::isOpenUI = false;
    press();
    frames(1);
    release();
    frames(1);
    EXPECT_TRUE(core.isThrowing);
    EXPECT_EQ(engine::preferences().getInt("Grenade"), 1);
    EXPECT_EQ(core.transform().parent(), nullptr);  // the body flies free
}

TEST_F(FireStepTest, MeleeWeaponsFireNothingAndAHeldWorldFiresNothing) {
    equip("KUKRI", "Untagged", 0);
    settle();
    press();
    holdFor(0.5f);
    EXPECT_TRUE(controller_->isMelee);
    release();
    frames(1);
    engine::destroy(*model_);
    frames(1);

    equip("Pistol", "SingleShotGun", 5);
    settle();
    const int before = InputT2::fireNumber;
    // At this scale the step treats the weapon menu as open and holds fire, but does not use up
    // the press: once the scale is back at 1, the next frame fires without a new one.
    engine::time().setScale(0.05f);
    press();
    frames(4);
    EXPECT_TRUE(engine::log().contains("武器选择UI打开"));
    EXPECT_EQ(shotsSince(before), 0);
    EXPECT_TRUE(controller_->isFiring);  // still held when the menu closes
    engine::time().setScale(1.0f);
    frames(1);
    EXPECT_EQ(shotsSince(before), 1);
}

// No frames run between the calls, so press and release must set the flags at once. If the block
// also held back the release, the weapon would go on firing after the trigger is let go.
TEST_F(FireStepTest, APressIsRefusedWhileAttacksAreBlockedButTheReleaseIsNot) {
    equip("Pistol", "SingleShotGun", 5);
    settle();
    controller_->canattack = false;
    press();
    EXPECT_FALSE(controller_->isFiring);
    controller_->canattack = true;
    press();
    EXPECT_TRUE(controller_->isFiring && InputT2::isPressight);
    controller_->canattack = false;
    release();
    EXPECT_FALSE(controller_->isFiring || InputT2::isPressight);
}

// Asked of the weapon in hand, whatever the weapon menu last chose.
TEST_F(FireStepTest, AReloadIsAllowedOnlyForAFirearmWithRoomInItsClipAnIdleHandAndAReserve) {
    WeaponAttack& core = equip("Pistol", "SingleShotGun", 4);
    PistolState& states = model_->addComponent<PistolState>();  // its states live on layer 0 of the hand
    engine::Animator& hand = rig_->addComponent<engine::Animator>();
    controller_->rightAni = &hand;
    states.ani = &hand;
    settle();
    struct Case {
        const char* inHand;
        const char* selected;
        int clip;
        int reserve;
        const char* handState;
        bool allowed;
    };
    // The first two rows differ only in the menu's choice and both allow a reload. Each later row
    // fails for one reason: a blade in hand (twice), a full clip of 10, an empty reserve, or a
    // hand still in its fire state.
    const Case cases[] = {
        {"Pistol", "Pistol", 4, 30, "Idle", true},       {"Pistol", "KUKRI", 4, 30, "Idle", true},
        {"KUKRI", "Pistol", 4, 30, "Idle", false},       {"TacticalAXE", "Medicine20", 4, 30, "Idle", false},
        {"Pistol", "Pistol", 10, 30, "Idle", false},     {"Pistol", "Pistol", 4, 0, "Idle", false},
        {"Pistol", "Pistol", 4, 30, "Fire", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.inHand) + " " + c.selected + " " + std::to_string(c.clip) + " " + c.handState);
        // Renaming the model is enough to change the kind of weapon, since the check goes by the
        // name of the object in hand.
        model_->setName(c.inHand);
        controller_->SelectWeapon = c.selected;
        core.currentAmmo = c.clip;
        engine::preferences().setInt("supply2_S", c.reserve);
        hand.setScriptedState(0, c.handState, 0.2f);
        EXPECT_EQ(controller_->CanReload(), c.allowed);
    }
    model_->setName("Pistol");
    controller_->SelectWeapon = "KUKRI";  // a hover over a slot, say: the pistol in hand still reloads
    core.currentAmmo = 4;
    engine::preferences().setInt("supply2_S", 30);
    hand.setScriptedState(0, "Idle", 0.2f);
    // The clip takes the 6 rounds it lacks, from 4 to 10, and the reserve pays exactly those, from
    // 30 to 24.
    controller_->Reload();
    EXPECT_EQ(core.currentAmmo, 10);
    EXPECT_EQ(engine::preferences().getInt("supply2_S"), 24);
    EXPECT_TRUE(engine::log().contains("换弹音效"));
}

// The reload is the weapon in hand's own, not that of a "Muzzle" the controller still links.
TEST_F(FireStepTest, AReloadUsesTheCoreOfTheWeaponInHandAndTheGrenadeHasNone) {
    WeaponAttack& stowed = equip("Pistol", "SingleShotGun", 4);
    engine::preferences().setInt("supply2_S", 30);
    engine::SceneObject& grenade = engine::createObject("Grenade");
    // The grenade does carry a core, but on its "Body"; the reload must neither take that one nor
    // fall back to the pistol's.
    part(grenade, "Body").addComponent<WeaponAttack>();
    controller_->weaponInHand = &grenade.transform();  // the menu leaves muzzle and attack as they were
    settle();
    EXPECT_FALSE(controller_->CanReload());
    controller_->Reload();
    // The pistol had room and a reserve, so an unchanged clip and stock prove that the call did
    // nothing.
    EXPECT_EQ(stowed.currentAmmo, 4);
    EXPECT_EQ(engine::preferences().getInt("supply2_S"), 30);
}

// The controller's reload action is answered by the reload gesture, as the right hand's touch is.
TEST_F(FireStepTest, TheReloadActionReloadsThroughTheGesture) {
    WeaponAttack& core = equip("Pistol", "SingleShotGun", 4);
    model_->addComponent<PistolState>().ani = controller_->rightAni;
    engine::createObject("ReloadGesture").addComponent<ReloadAmmo>().inputScript = controller_;
    settle();
    engine::preferences().setInt("supply2_S", 30);
    // Raised by hand in its started phase, with no frame afterwards: the gesture has to answer
    // within the call.
    engine::input().action(controller_->reload).trigger(engine::ActionPhase::Started, 1.0f);
    EXPECT_EQ(controller_->reload, "Reload");
    EXPECT_EQ(core.currentAmmo, 10);
    EXPECT_EQ(engine::preferences().getInt("supply2_S"), 24);
}
