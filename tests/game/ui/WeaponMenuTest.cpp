/*
 * Drives the weapon menu of the loaded game scene through its slots, unlock tip and left-hand ray,
 * and checks what ends up in hand, in the stored preferences and on screen. Touch paths hand a
 * pointer event straight to an element's trigger, and the tests check the result at once. Ray
 * paths script a pose or an action for the next frame, so frames must run before anything can be
 * checked. Most tests walk a table of cases over a single scene: menu, tip, preferences and weapon
 * in hand carry over between rows, which is why rows clean up after themselves and their order can
 * matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Crosshair.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Text3D.h"
#include "engine/ui/UIImage.h"
#include "game/enemies/HPController.h"
#include "game/framework/ChangeLanugue.h"
#include "game/framework/MSGManager.h"
#include "game/player/LHandLocation.h"
#include "game/player/weapons/HitAudio.h"
#include "game/player/weapons/WeaponAttack.h"
#include "game/ui/CheakPropUI.h"
#include "game/ui/ExpUI.h"
#include "game/ui/GetEXP.h"
#include "game/ui/MedicineUI.h"
#include "game/ui/UiFunc.h"
#include "game/ui/WeaponUI.h"
#include "tests/game/ui/WeaponMenuSceneTest.h"

using Strings = std::vector<std::string>;

namespace {

class WeaponMenuTest : public testsupport::WeaponMenuSceneTest {
protected:
    // Ownership is an integer preference under the item's name plus "HAS". The stock is a separate
    // entry under the bare name, so this call adds no grenades or medicine.
    static void own(const std::string& item) { engine::preferences().setInt(item + "HAS", 1); }
    // Asks for the state within the hierarchy, so a panel under a hidden parent counts as hidden
    // too.
    static bool shown(const engine::SceneObject& panel) { return panel.activeInHierarchy(); }
    static std::string prompt() {
        return tip().transform().findChild("txtTip")->object().getComponent<engine::RichTextLabel>()->text;
    }
    static HPController& health() { return *player().pLayerhPController; }
};

}  // namespace

TEST_F(WeaponMenuTest, AnOwnedWeaponIsTakenInHandByItsKindAndAnUnownedOneIsNot) {
    struct Case {
        const char* item;
        bool owned;
        const char* target;  // the hand target it goes under
        bool leftFollows;    // the left hand takes the weapon's grip
        bool rightFollows;
        bool firearm;
    };
    // The weapon one row takes is the one the next row puts away, so the rack checks meet a
    // different weapon each time. Rows marked unowned don't clear their "HAS" entry; they rely on
    // it being unset from the start.
    const Case cases[] = {
        {"Shotgun", true, "IK_Rhand", true, false, true},
        {"MultipleMachineGun", true, "IK_Lhand", false, true, true},
        {"KUKRI", true, "IK_Rhand", false, false, false},
        {"Pistol", true, "IK_Rhand", false, false, true},
        {"SniperRifle", false, nullptr, false, false, false},
        {"TacticalAXE", false, nullptr, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        if (c.owned) own(c.item);
        if (std::string(c.item) == "Pistol") {  // the pistol starts in hand: take the rifle first
            own("Rifle");
            openMenuByTouch();
            pointerUp(slot("Rifle"));
        }
        // Kept from before the press: afterwards weaponInHand refers to the new weapon, while this
        // still names the one put away, whose parent and position are checked below.
        engine::Transform& before = *player().weaponInHand;
        WeaponAttack* const attackBefore = player().attack.get();
        openMenuByTouch();
        pointerUp(slot(c.item));
        // Looked up after the press. Once the item has left the rack, model() falls back to the
        // weapon in hand, so the equality below fails if the item is still racked.
        engine::Transform& wanted = model(c.item);
        if (!c.owned) {
            EXPECT_EQ(player().weaponInHand.get(), &before);
            EXPECT_TRUE(shown(tip())) << "an unowned weapon is offered for sale";
            EXPECT_TRUE(InputT2::isOpenUI);
            // A refused weapon leaves both tip and menu open. The same grip call opens and closes
            // the menu, so without closing it here the next row's openMenuByTouch() would shut it.
            tip().setActive(false);
            player().CanceledRightGrip();
            continue;
        }
        EXPECT_EQ(player().weaponInHand.get(), &wanted);
        EXPECT_EQ(wanted.parent()->object().name(), c.target);
        EXPECT_EQ(before.parent(), player().weapon.get()) << "the weapon put away is back in the rack";
        // The place in the rack is looked up by the name of the weapon put away, not of the one
        // taken.
        EXPECT_EQ(before.localPosition(), player().BackWeaponPos(before.object().name()));
        EXPECT_EQ(player().IKLHandS->enable, c.leftFollows);
        EXPECT_EQ(player().IKRHandS->enable, c.rightFollows);
        if (c.firearm) {
            // A firearm's WeaponAttack sits on its "Muzzle" child, and the controller must hold
            // that very component. The hit force it carries has to be taken over along with it.
            EXPECT_EQ(player().attack.get(), wanted.findChild("Muzzle")->object().getComponent<WeaponAttack>());
            EXPECT_EQ(player().hitForce, player().attack->hitForce);
        } else {
            EXPECT_EQ(player().attack.get(), attackBefore) << "a melee weapon leaves the attack links";
        }
        EXPECT_EQ(engine::Crosshair::wanted(), c.firearm);
        EXPECT_EQ(player().SelectWeapon, c.item);
        EXPECT_FALSE(shown(menu()));
        EXPECT_FALSE(shown(tip()));
        EXPECT_FALSE(InputT2::isOpenUI);
        // Opening the menu by touch stops the world at scale 0, so taking a weapon has to set it
        // going again.
        EXPECT_EQ(engine::time().scale(), 1.0f);
    }
}

// SetUp() has stored PistolHAS as 1, so the press can't count as a wish to buy. The menu staying
// open shows that no swap ran, since a swap closes it.
TEST_F(WeaponMenuTest, TheWeaponInHandIsNotInTheRackAndItsSlotChangesNothing) {
    engine::Transform& pistol = *player().weaponInHand;
    openMenuByTouch();
    pointerUp(slot("Pistol"));
    EXPECT_EQ(player().weaponInHand.get(), &pistol);
    EXPECT_TRUE(shown(menu()));
    EXPECT_FALSE(shown(tip()));
}

TEST_F(WeaponMenuTest, TheGrenadeSlotEquipsOnlyOwnedGrenadesInStockAndSellsThemWhenNoneAreLeft) {
    struct Case {
        bool owned;
        int stock;
        bool equipped;
        bool tipShown;
    };
    // The sale hangs on an owned grenade running out: 0 in stock brings the tip, while 2 in stock
    // without ownership brings neither tip nor grenade. The equipping row comes last because
    // nothing here puts the grenade back, and a later row expecting false would still find it in
    // hand.
    const Case cases[] = {{true, 0, false, true}, {false, 2, false, false}, {true, 2, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.owned) + " " + std::to_string(c.stock));
        engine::preferences().setInt("GrenadeHAS", c.owned ? 1 : 0);
        engine::preferences().setInt("Grenade", c.stock);
        // The row before may have left the menu open, and the grip call would then close it
        // instead of opening it.
        if (InputT2::isOpenUI) player().CanceledRightGrip();
        openMenuByTouch();
        pointerUp(slot("Grenade"));
        EXPECT_EQ(player().weaponInHand->object().name() == "Grenade", c.equipped);
        EXPECT_EQ(shown(tip()), c.tipShown);
        // The grenade carries its WeaponAttack on "Body", where the firearms have it on "Muzzle".
        if (c.equipped) EXPECT_EQ(player().attack.get(), model("Grenade").findChild("Body")->object().getComponent<WeaponAttack>());
        tip().setActive(false);
    }
}

// The touch confirm of the unlock tip: at exactly the price and one below. On success the item is
// owned and its count raised before the credits fall, and then the change is announced once.
TEST_F(WeaponMenuTest, APurchaseBooksTheItemAtItsShopPriceOnlyWithCreditsEnough) {
    struct Case {
        const char* item;
        int credits;
        bool bought;
        int count;  // stored afterwards
        // Each string gives the change raised, then credits, ownership and count as they stood
        // when it was heard. Point=0 beside HAS=1 therefore shows that the booking was complete
        // before the announcement.
        Strings heard;
    };
    const Case cases[] = {
        {"SniperRifle", 240, true, 6, {"PointUp -240 Point=0 HAS=1 count=6"}},
        {"SniperRifle", 239, false, 0, {}},
        {"TacticalAXE", 10, true, 10000, {"PointUp -10 Point=0 HAS=1 count=10000"}},  // not free
        {"Medicine20", 40, true, 3, {"PointUp -40 Point=0 HAS=1 count=3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + std::to_string(c.credits));
        engine::preferences().setInt("Point", c.credits);
        engine::preferences().setInt(std::string(c.item) + "HAS", 0);
        // The medicine starts at 2 to show that a purchase adds to the stock: 2 + 1 = 3, where
        // overwriting it would leave 1.
        engine::preferences().setInt(c.item, c.item == std::string("Medicine20") ? 2 : 0);
        recorder_->watchedItem = c.item;
        // Drops what the recorder has gathered so far, so that the strings compared below come
        // from this row's confirm alone.
        recorder_->take();
        openMenuByTouch();
        pointerUp(slot(c.item));
        frames(60);  // a medicine slot offers more after 0.8 s
        ASSERT_TRUE(shown(tip()));
        click(tipButton("btnConfrim"));
        EXPECT_EQ(recorder_->take(), c.heard);
        EXPECT_FALSE(shown(tip()));
        EXPECT_EQ(shown(*player().notPoint), !c.bought);
        EXPECT_EQ(shown(menu()), c.bought) << "the menu comes back after a purchase";
        // The rows that buy hold exactly the price, so success leaves 0; the row with 239 keeps
        // its credits untouched.
        EXPECT_EQ(engine::preferences().getInt("Point"), c.bought ? 0 : c.credits);
        EXPECT_EQ(engine::preferences().getInt(std::string(c.item) + "HAS"), c.bought ? 1 : 0);
        EXPECT_EQ(engine::preferences().getInt(c.item), c.count);
        // Clears what a row leaves behind: the not-enough panel would spoil the next row's check,
        // and a menu still open would be closed by the next openMenuByTouch().
        player().notPoint->setActive(false);
        if (InputT2::isOpenUI) player().CanceledRightGrip();
    }
}

TEST_F(WeaponMenuTest, TheTipAsksForTheShopPriceAndLeavesItsQuestionForANameThatIsNoItem) {
    GetEXP& question = *tip().transform().findChild("txtTip")->object().getComponent<GetEXP>();
    struct Case {
        const char* chosen;
        bool chinese;
        const char* text;
    };
    // The last row leans on the one before it. An unknown name leaves the standing question alone,
    // so the expected text is still the axe's, with its 10 credits, and the two rows must stay
    // together.
    const Case cases[] = {
        {"SniperRifle", false,
         "Are you sure you want to exchange \r\n\r\n 240 Credit for \r\n\r\n SniperRifle equipment?"},
        {"SniperRifle", true, "你确定要使用240 积分\r\n\r\n 购买SniperRifle吗?"},
        {"TacticalAXE", false, "Are you sure you want to exchange \r\n\r\n 10 Credit for \r\n\r\n TacticalAXE equipment?"},
        {"NoSuchThing", false, "Are you sure you want to exchange \r\n\r\n 10 Credit for \r\n\r\n TacticalAXE equipment?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        // The flag is static and outlives the row, so each row sets it; the last one leaves it at
        // false.
        ChangeLanugue::isChinese = c.chinese;
        player().SelectWeapon = c.chosen;
        // Switched off first so that the next line is a real activation, which is when the
        // question is put together for the current selection and language.
        tip().setActive(false);
        tip().setActive(true);
        EXPECT_EQ(prompt(), c.text);
    }
    EXPECT_EQ(question.Exp, 10);
}

TEST_F(WeaponMenuTest, TheFirstSelectionIsThePistolAndTheMenusFirstReleaseOffersNothing) {
    EXPECT_EQ(player().SelectWeapon, "Pistol");
    openMenuByTouch();
    aimLeftAt(*engine::findObject("HpText"));  // up, away from the slots
    // No frame has run since the pose was scripted, so both are due in the same frame and a single
    // frames(1) delivers them.
    actionNextFrame(player().LeftTrigger, engine::ActionPhase::Started);
    frames(1);
    actionNextFrame(player().LeftTrigger, engine::ActionPhase::Canceled);
    frames(1);
    EXPECT_FALSE(shown(tip()));
    EXPECT_TRUE(shown(menu()));
    // Gives the two checks above their weight: they would also hold if the release had never
    // arrived or had stopped halfway.
    EXPECT_FALSE(player().IKLHandS->isBack) << "the release ran to its end";
}

TEST_F(WeaponMenuTest, AMedicineSlotHealsOnADoublePressAndOffersMoreAfterASinglePressInRealTime) {
    engine::preferences().setInt("Medicine20HAS", 1);
    engine::preferences().setInt("Medicine20", 3);
    health().currentHp = 1000.0f;
    openMenuByTouch();  // the world stands still
    ASSERT_EQ(engine::time().scale(), 0.0f);
    pointerUp(slot("Medicine20"));
    frames(10);
    pointerUp(slot("Medicine20"));
    // The 20 units add 1000 to the 1000 there were, or 50 health a unit. A heal for each of the
    // two presses would have given 3000.
    EXPECT_EQ(health().currentHp, 2000.0f) << "one heal of 20 units";
    EXPECT_EQ(engine::preferences().getInt("Medicine20"), 2);
    EXPECT_EQ(engine::preferences().getFloat("currentHp"), 2000.0f);
    // The wait for a second press is 0.8 s, and 64 frames go well past it, so an offer still
    // pending from the first press would have shown up by now.
    frames(64);
    EXPECT_FALSE(shown(tip())) << "the single press waiting was stopped";

    // The last press was 64 frames ago, so this one has to count as the first of a new pair;
    // health staying at 2000 confirms it.
    pointerUp(slot("Medicine20"));
    frames(50);  // 0.78 s
    EXPECT_FALSE(shown(tip()));
    // With 50 frames at 0.78 s, two more reach about 0.81 s and pass the 0.8 s limit. The world's
    // clock stands at scale 0 throughout, so the wait can only end if it counts real time.
    frames(2);
    EXPECT_TRUE(shown(tip()));
    EXPECT_EQ(player().SelectWeapon, "Medicine20");
    EXPECT_EQ(health().currentHp, 2000.0f);
}

TEST_F(WeaponMenuTest, HealingStopsAtFullHealthAndNoStockHealsNothing) {
    MedicineUI& slot10 = *slot("Medicine10").getComponent<MedicineUI>();
    struct Case {
        float before;
        int stock;
        float after;
        int left;
    };
    // At the 50 health a unit seen for Medicine20, 4800 would rise to 5300; it stops at 5000 and
    // the dose is used up all the same. The stock of -1 guards against a mere test for zero, which
    // would heal and count on to -2.
    const Case cases[] = {{4800.0f, 2, 5000.0f, 1}, {1000.0f, 0, 1000.0f, 0}, {1000.0f, -1, 1000.0f, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        health().currentHp = c.before;
        engine::preferences().setInt("Medicine10", c.stock);
        // Called directly, so neither the menu nor the timing of a double press plays a part.
        slot10.RecoverHp();
        EXPECT_EQ(health().currentHp, c.after);
        EXPECT_EQ(engine::preferences().getInt("Medicine10"), c.left);
    }
}

// The X button with the menu open and the left ray on the chosen medicine's slot heals once.
TEST_F(WeaponMenuTest, OneMedicinePressHealsOnceAlsoWithTheRayOnTheSlot) {
    engine::preferences().setInt("Medicine20HAS", 1);
    engine::preferences().setInt("Medicine20", 3);
    health().currentHp = 1000.0f;
    // This overload is the controller's way of opening the menu and slows the world to 0.01, while
    // the one without arguments, used for touch, stops it at 0.
    player().CanceledRightGrip(engine::ActionContext{});
    frames(1);
    aimLeftAt(slot("Medicine20"));
    frames(1);
    // Set after the hover so that the ray and the selection both name Medicine20. If each of them
    // led to a heal, health would reach 3000 and the stock would fall to 1.
    player().SelectWeapon = "Medicine20";
    player().InputX(engine::ActionContext{});
    EXPECT_EQ(health().currentHp, 2000.0f);
    EXPECT_EQ(engine::preferences().getInt("Medicine20"), 2);

    aimLeftAt(slot("Credits"));  // off the slots: the chosen medicine
    frames(1);
    player().InputX(engine::ActionContext{});
    EXPECT_EQ(health().currentHp, 3000.0f);
    EXPECT_EQ(engine::preferences().getInt("Medicine20"), 1);
    EXPECT_EQ(player().pLayerhPController->hpText->text, "3000");
}

TEST_F(WeaponMenuTest, TheCreditsCounterCountsEachChangeOverTwentyFramesAndEndsOnTheExactTotal) {
    engine::preferences().setInt("Point", 0);
    openMenuByTouch();
    frames(1);
    engine::SceneObject& counter = menu().transform().findChild("Credits")->object();
    const engine::RichTextLabel& text = *counter.getComponent<engine::RichTextLabel>();
    EXPECT_EQ(text.text, "0");
    // Only the announcements are raised; the stored "Point" stays 0, so the counter has to add up
    // the amounts it hears. Both arrive in the same frame and are counted one after the other, not
    // merged.
    MSGManager::Instance().PointUp.raise(23);
    MSGManager::Instance().PointUp.raise(7);
    frames(1);
    EXPECT_EQ(counter.transform().localScale().x, ExpUI::kCountingScale);
    frames(19);
    // Twenty steps of 23 / 20 = 1.15 can add up to just under 23, which would be cut to 22, so the
    // count must end on the exact total.
    EXPECT_EQ(text.text, "23") << "not 22";
    frames(20);
    // The second change starts only after the first has ended and takes twenty frames of its own:
    // 23 + 7 = 30. The menu was opened by touch, so the counting goes on while the world's time
    // stands still.
    EXPECT_EQ(text.text, "30");
    frames(2);
    EXPECT_EQ(counter.transform().localScale().x, 1.0f);
}

// The engine hands the controller its release first and the UI its pointer up after, in the same
// frame: the release acts on the slot under the ray in that frame, not on one an earlier hover chose.
TEST_F(WeaponMenuTest, ARayReleaseOnASlotOffersThatSlotsItemAndTheSlotThenActsAsItsPressSays) {
    own("Rifle");
    // The left controller's trigger: the action the controller binds and the device's ray pointer.
    const auto leftTrigger = [](bool down) {
        actionNextFrame(player().LeftTrigger, down ? engine::ActionPhase::Started : engine::ActionPhase::Canceled);
        // Due in the same frame as the action, so that the controller's release and the UI's
        // pointer up meet in one frame, which is the situation under test.
        script().atFrame(engine::time().frameCount() + 1,
                         engine::FeatureEvent{engine::HandNode::Left, engine::DeviceFeature::Trigger, down ? 1.0f : 0.0f});
        frames(1);
    };
    // aimLeftAt() gives its poses relative to the hand's parent. With that parent as tracking
    // space, the device's ray points the same way as the hand.
    engine::input().setTrackingSpace(player().leftController->parent());  // as the headset's rig has it
    player().CanceledRightGrip(engine::ActionContext{});
    frames(1);
    aimLeftAt(slot("Medicine50"));
    frames(1);
    // Makes a stale choice visible: a release acting on this hover would open the tip, while the
    // owned Rifle must not.
    ASSERT_EQ(player().SelectWeapon, "Medicine50") << "the hover names an item for sale";
    aimLeftAt(slot("Rifle"));
    frames(1);
    leftTrigger(true);
    frames(1);
    leftTrigger(false);
    EXPECT_FALSE(shown(tip())) << "no offer for the hover before";
    EXPECT_EQ(player().weaponInHand->object().name(), "Rifle") << "the slot's own press";

    // Taking the rifle closed the menu, so this opens it again. The Shotgun isn't owned, so the
    // same gesture has to end in an offer this time.
    player().CanceledRightGrip(engine::ActionContext{});
    frames(1);
    aimLeftAt(slot("Shotgun"));
    frames(1);
    leftTrigger(true);
    frames(1);
    leftTrigger(false);
    EXPECT_TRUE(shown(tip()));
    EXPECT_EQ(player().SelectWeapon, "Shotgun");
}

TEST_F(WeaponMenuTest, OneRayReleaseOverTheTipsConfirmBooksOnePurchase) {
    // Enough for two shotguns at 300: after the first, 400 are left, so a second booking would go
    // through and show up in the recorder.
    engine::preferences().setInt("Point", 700);
    recorder_->watchedItem = "Shotgun";
    player().CanceledRightGrip(engine::ActionContext{});  // the world crawls, at 0.01
    frames(1);
    pointerUp(slot("Shotgun"), engine::PointerKind::Ray);
    ASSERT_TRUE(shown(tip()));
    frames(1);
    aimLeftAt(tipButton("btnConfrim"));
    actionNextFrame(player().LeftTrigger, engine::ActionPhase::Started);
    frames(2);
    actionNextFrame(player().LeftTrigger, engine::ActionPhase::Canceled);
    frames(1);
    click(tipButton("btnConfrim"), engine::PointerKind::Ray);  // the UI's click of the ray is left to the release
    EXPECT_EQ(recorder_->take(), Strings{"PointUp -300 Point=400 HAS=1 count=6"});
    EXPECT_FALSE(shown(tip()));
    // The touch confirm brings the menu back at once; after a purchase by ray it stays hidden
    // until the delayed call below.
    EXPECT_FALSE(shown(menu()));
    // The delay counts the world's time, so it ends only because the controller's menu leaves the
    // clock crawling; at scale 0 it would never run out.
    frames(5);  // 0.0005 s of the world's time
    EXPECT_TRUE(shown(menu())) << "shown again by the delayed call";
}

// The tip's answers chosen with the left ray: its own cancel button, and world buttons named like the
// purchase's answers.
TEST_F(WeaponMenuTest, TheRaysAnswersToTheTipBuyCancelOrGoBackOnce) {
    struct Case {
        const char* button;
        bool worldButton;  // a "Check" button, else one of the tip's own
        int credits;
        bool bought;
        bool menuShown;
        bool notEnoughShown;
        bool menuOpen;
    };
    // The price is 300, so 300 and 299 lie on either side of buying. The world buttons leave
    // isOpenUI true even where a refusal hides the menu panel; the tip's own btnCancel closes
    // everything.
    const Case cases[] = {
        {"Confirm", true, 300, true, true, false, true},
        {"Confirm", true, 299, false, false, true, true},
        {"Cancel", true, 300, false, true, false, true},
        {"notConfirm", true, 300, false, true, false, true},
        {"btnCancel", false, 300, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        engine::preferences().setInt("Point", c.credits);
        // The first row buys the shotgun. Without this reset, later presses on its slot would
        // equip it instead of bringing up the tip.
        engine::preferences().setInt("ShotgunHAS", 0);
        if (!InputT2::isOpenUI) player().CanceledRightGrip(engine::ActionContext{});
        frames(1);
        pointerUp(slot("Shotgun"), engine::PointerKind::Ray);
        ASSERT_TRUE(shown(tip()));
        // "notConfirm" answers the not-enough panel, so the panel has to be up beforehand for its
        // disappearance to mean anything.
        player().notPoint->setActive(std::string(c.button) == "notConfirm");
        engine::SceneObject* made = nullptr;
        // Only names starting with 'b' are children of the tip. For the others the lookup uses
        // btnCancel, which does exist, and the target is replaced below.
        engine::SceneObject* target = &tipButton(c.button[0] == 'b' ? c.button : "btnCancel");
        if (c.worldButton) {
            made = &engine::createObject(c.button);
            made->setTag("Check");
            made->transform().setPosition(player().leftController->position() + engine::Vec3{0, -1.5f, 0});
            made->addComponent<engine::BoxCollider>().size = {0.2f, 0.2f, 0.2f};
            made->addComponent<engine::MeshRenderer>();
            made->addComponent<UiFunc>();
            target = made;
        }
        aimLeftAt(*target);
        frames(1);
        actionNextFrame(player().LeftTrigger, engine::ActionPhase::Started);
        frames(2);
        actionNextFrame(player().LeftTrigger, engine::ActionPhase::Canceled);
        frames(1);
        EXPECT_EQ(engine::preferences().getInt("ShotgunHAS"), c.bought ? 1 : 0);
        EXPECT_EQ(engine::preferences().getInt("Point"), c.bought ? 0 : c.credits);
        EXPECT_FALSE(shown(tip()));
        EXPECT_EQ(shown(menu()), c.menuShown);
        EXPECT_EQ(shown(*player().notPoint), c.notEnoughShown);
        EXPECT_EQ(InputT2::isOpenUI, c.menuOpen);
        // The next row puts its button in the same place, where the ray could otherwise meet this
        // one.
        if (made) engine::destroy(*made);
        player().notPoint->setActive(false);
        frames(1);
    }
}

// The flesh hit's sound follows the weapon in hand, whatever the menu chose last.
TEST_F(WeaponMenuTest, TheSniperRiflesFleshHitSoundIsByTheWeaponInHand) {
    own("SniperRifle");
    HitAudio& blood = *engine::findObject("WeaponEffects")->transform().findChild("Blood")->object().getComponent<HitAudio>();
    blood.object().setActive(true);  // as a hit shows it
    struct Case {
        bool sniperInHand;
        const char* selected;
        bool sniperSound;  // a one-shot of the rifle's own, else the flesh clip
    };
    // In the first two rows the weapon in hand and the selection disagree, so following the
    // selection would fail both. The rifle taken in the second row stays in hand for the third.
    const Case cases[] = {{false, "SniperRifle", false}, {true, "Medicine20", true}, {true, "SniperRifle", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sniperInHand) + " " + c.selected);
        if (c.sniperInHand && player().weaponInHand->object().name() != "SniperRifle") {
            openMenuByTouch();
            pointerUp(slot("SniperRifle"));
        }
        // Has to come after the slot press, because taking a weapon sets the selection to that
        // weapon.
        player().SelectWeapon = c.selected;
        engine::AudioSource& sound = *blood.source;
        // The source starts silent and without a clip, so isPlaying() below speaks only for what
        // HitFlesh() started.
        sound.stop();
        sound.setClip({});
        blood.HitFlesh();
        EXPECT_EQ(sound.isPlaying(), !c.sniperSound);
        bool oneShot = false;
        // The rifle's one-shot doesn't show in the source's isPlaying(), so it is looked for among
        // the audio system's voices, matched by source.
        for (const engine::AudioVoice& voice : engine::audio().voices()) {
            if (voice.source.get() == &sound && voice.oneShot) oneShot = true;
        }
        EXPECT_EQ(oneShot, c.sniperSound);
    }
}

// The older slot kind swaps the models in the hands on a hover and leaves the controller as it was.
TEST_F(WeaponMenuTest, AnOlderWeaponSlotSwapsTheModelsInHandOnAHoverAndTellsTheControllerNothing) {
    own("Shotgun");
    // The object bears the weapon's name because nothing else handed to the slot below says which
    // model it stands for.
    engine::SceneObject& older = engine::createObject("Shotgun");
    older.addComponent<engine::UIImage>();
    engine::SceneObject& label = engine::createObject("name");
    label.transform().setParent(&older.transform(), false);
    label.addComponent<engine::RichTextLabel>();
    WeaponUI& swap = older.addComponent<WeaponUI>();
    swap.weapon = player().weapon;
    // The slot keeps its own reference to the weapon in hand, so a swap changes this one and
    // leaves the controller's as it was.
    swap.weaponInHand = player().weaponInHand;
    swap.IKLHandS = player().IKLHandS;
    swap.IKRHandS = player().IKRHandS;
    swap.IKLHand = player().IKLHand;
    swap.IKRHand = player().IKRHand;
    swap.muzzle = player().muzzle;
    swap.righthand = player().righthand;
    swap.lefthand = player().lefthand;
    frames(2);
    engine::Transform& pistol = *player().weaponInHand;
    // Looked up while still in the rack. After the hover, model() would fall back to the
    // controller's weapon in hand, which is still the pistol.
    engine::Transform& shotgun = model("Shotgun");
    pointer(older, engine::PointerEventType::Enter);
    EXPECT_EQ(shotgun.parent(), player().IKRHand.get());
    EXPECT_EQ(pistol.parent(), player().weapon.get());
    EXPECT_EQ(swap.attack.get(), shotgun.findChild("Muzzle")->object().getComponent<WeaponAttack>());
    // Slot and controller share the same hand helper, so the left hand's new grip is visible
    // through player() although its weapon and attack are not updated.
    EXPECT_TRUE(player().IKLHandS->enable);
    EXPECT_EQ(player().weaponInHand.get(), &pistol) << "the controller is not told";
}
