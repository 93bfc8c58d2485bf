/*
 * Tests how the player acts on the world through the left controller's ray and through screen
 * taps, and how the menus, boss hints, keypad and item panel answer. Objects are placed at a
 * measured distance from the rig or the hand and then aimed at or tapped. The fixture's recorder_
 * keeps what they set off as strings, compared in order; take() just before the act throws away
 * what came earlier. A release can destroy its target, so the ray tests hold an engine::Ref and
 * ask it before they use the object again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Layers.h"
#include "engine/input/TouchMode.h"
#include "engine/ui/UIRect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/UIImage.h"
#include "game/framework/ChangeLanugue.h"
#include "game/framework/GameManager.h"
#include "game/level/Dark.h"
#include "game/level/Enter.h"
#include "game/level/Trigger.h"
#include "game/player/Ammo.h"
#include "game/player/weapons/Weapon.h"
#include "game/ui/UiFunc.h"
#include "game/ui/language/HintInfoPanel.h"
#include "tests/game/ui/WeaponMenuSceneTest.h"

using Strings = std::vector<std::string>;

namespace {

// What the player reaches in the world: lockers, pickups, keypad keys, world buttons and the
// handles of specimen tanks, with the left-hand ray of a headset and by taps on a touch screen.
struct Thing {
    // The tag decides how the player's action treats the thing, and the name is passed on in the
    // messages, as in "Locker Locker1".
    const char* name;
    const char* tag;
    bool tank = false;    // carries a tank's Trigger and the handle's sound
    bool button = false;  // a world button whose action the recorder hears
};

class LeftRayAndTapsTest : public testsupport::WeaponMenuSceneTest {
protected:
    // A box of that kind d metres from `from`, towards a point 5 m before the camera.
    engine::SceneObject& place(const Thing& thing, engine::Vec3 from, float d) const {
        const engine::Transform& view = engine::Camera::main()->transform();
        // Normalised, so that d is a true distance in metres to the centre of the box. The box is
        // 0.2 m wide, so its near face is about 0.1 m closer.
        const engine::Vec3 towards = engine::normalized(view.position() + view.forward() * 5.0f - from);
        engine::SceneObject& made = engine::createObject(thing.name);
        made.setTag(thing.tag);
        made.transform().setPosition(from + towards * d);
        made.addComponent<engine::BoxCollider>().size = {0.2f, 0.2f, 0.2f};
        if (thing.tank) {
            // The handle's own source is what handleSounds() listens to, so without it an opened
            // tank would leave no trace in these tests.
            made.addComponent<engine::AudioSource>().setClip(
                engine::resources().load<engine::AudioClip>("Placeholder/Sounds/Hum"));
            made.addComponent<Trigger>();
        }
        if (thing.button) {
            made.addComponent<engine::MeshRenderer>();
            // The listener finds "Pressed" on the recorder by name, so a press of the button shows
            // up among the recorded strings.
            made.addComponent<UiFunc>().func = {engine::MethodListener{engine::Ref<engine::Component>(*recorder_), "Pressed"}};
        }
        return made;
    }
    static engine::Vec3 rig() { return player().transform().position(); }
    static engine::Vec3 leftHand() { return player().leftController->position(); }

    static void pressLeftTrigger() {
        // Takes the action's name from the controller's own field, so the event goes to the action
        // that the controller is bound to.
        actionNextFrame(player().LeftTrigger, engine::ActionPhase::Started);
        frames(1);
    }
    static void releaseLeftTrigger() {
        actionNextFrame(player().LeftTrigger, engine::ActionPhase::Canceled);
        frames(1);
    }
    // Calls the handler directly with the screen point of the target's centre. No touch event and
    // no frame are involved, so the result can be read at once.
    static void tap(const engine::SceneObject& target) {
        const engine::Vec3 at = engine::Camera::main()->worldToScreenPoint(target.transform().position());
        player().CanceledLeftTrigger(at, false);
    }
    // Stands in for "the tank was opened". A thing without an audio source counts as silent, so
    // this can be asked of every kind in the tables.
    static bool handleSounds(const engine::SceneObject& thing) {
        const engine::AudioSource* sound = thing.getComponent<engine::AudioSource>();
        return sound && sound->isPlaying();
    }
};

const Thing kLocker{"Locker1", "Locker"};
const Thing kPickup{"Shotgun", "Weapon"};
const Thing kKey{"7", "PassWord"};
// Has the same tag as the key 7 and differs only by name: 7 sends "passward 7", while this one
// sends "Clean".
const Thing kClean{"Clean", "PassWord"};
const Thing kTank{"TankHandle", "Boss", true};
const Thing kButton{"Restart", "Check", false, true};

}  // namespace

TEST_F(LeftRayAndTapsTest, ATapActsOnWhatLiesWithinFourMetresOfTheRigAndOnlyATapOpensATank) {
    struct Case {
        const Thing* thing;
        float d;
        Strings heard;
        bool tankOpened;
    };
    // Distances of 3.9 and 4.1 lie on either side of the 4 m limit, measured from the rig and not
    // from the camera. Order counts in the expected strings: a locker reports itself before
    // "GetGun", while a key sends its own message after it.
    const Case cases[] = {
        {&kLocker, 3.9f, {"Locker Locker1", "GetGun Locker1"}, false},
        {&kLocker, 4.1f, {}, false},
        {&kPickup, 3.9f, {"GetGun Shotgun"}, false},
        {&kPickup, 4.1f, {}, false},
        {&kKey, 3.9f, {"GetGun 7", "passward 7"}, false},
        {&kClean, 3.9f, {"GetGun Clean", "Clean"}, false},
        {&kKey, 4.1f, {}, false},
        {&kTank, 3.9f, {"GetGun TankHandle"}, true},
        {&kTank, 4.1f, {}, false},
        {&kButton, 3.9f, {"GetGun Restart"}, false},  // world buttons answer the ray only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.thing->name) + " at " + std::to_string(c.d));
        engine::SceneObject& thing = place(*c.thing, rig(), c.d);
        frames(1);
        // Empties the recorder, so that what is compared below comes from the tap alone.
        recorder_->take();
        tap(thing);
        EXPECT_EQ(recorder_->take(), c.heard);
        EXPECT_EQ(handleSounds(thing), c.tankOpened);
        // The next thing goes on the same line from the rig, so this one must be gone first or it
        // could stand in the way.
        engine::destroy(thing);
        frames(1);
    }
}

TEST_F(LeftRayAndTapsTest, TheLeftRayReachesFourMetresFromTheHandAndActsWhileHeldOrOnTheRelease) {
    struct Case {
        const Thing* thing;
        float d;
        bool awayBeforeRelease;  // the ray leaves it in the last held frame
        Strings heard;
    };
    // The trigger is held for three frames and released in a fourth. A locker answers in each of
    // the three held frames and not in the last; pickups, keys and buttons answer once, on the
    // release.
    const Case cases[] = {
        {&kLocker, 3.9f, false, {"Locker Locker1", "Locker Locker1", "Locker Locker1"}},  // every held frame
        {&kLocker, 4.2f, false, {}},  // its near face 4.1 m away
        {&kPickup, 3.9f, false, {"GetGun Shotgun"}},
        {&kKey, 3.9f, false, {"GetGun 7", "passward 7"}},
        {&kClean, 3.9f, false, {"GetGun Clean", "Clean"}},
        {&kKey, 3.9f, true, {}},
        {&kTank, 3.9f, false, {}},  // no path of the controllers opens a tank
        {&kButton, 3.9f, false, {"Pressed"}},
        {&kButton, 3.9f, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.thing->name) + " at " + std::to_string(c.d) + (c.awayBeforeRelease ? " away" : ""));
        engine::SceneObject& thing = place(*c.thing, leftHand(), c.d);
        aimLeftAt(thing);
        frames(1);
        recorder_->take();
        pressLeftTrigger();
        frames(1);
        // Turns the ray to some other object in the scene. The release acts on what the ray meets
        // at that time, so a key or button that was left before it must stay silent.
        if (c.awayBeforeRelease) aimLeftAt(*engine::findObject("HpText"));
        frames(1);
        // Taken before the release, because a pickup is destroyed by it and the plain reference
        // would then point at nothing.
        const engine::Ref<engine::SceneObject> held = &thing;
        releaseLeftTrigger();
        EXPECT_EQ(recorder_->take(), c.heard);
        // The scene's pickup takes a pickup that the release chose.
        EXPECT_EQ(held.get() == nullptr, c.thing == &kPickup);
        // The object is gone, so neither the sound check nor the destroy below may touch it.
        if (!held) continue;
        EXPECT_FALSE(handleSounds(thing));
        engine::destroy(thing);
        frames(1);
    }
}

// One panel at a time: while one is open the controls of the other two do nothing, and the open
// one closes by its own control.
TEST_F(LeftRayAndTapsTest, TheMenusTakeTurnsAndSetTheWorldsPace) {
    engine::SceneObject& map = *player().Map;
    engine::SceneObject& settings = *player().SETTING;
    struct Step {
        const char* what;
        // A plain function pointer is enough, because the lambdas in the table capture nothing and
        // get the player as an argument.
        void (*act)(InputT2&);
        bool map;
        bool settings;
        bool menu;
        float scale;
    };
    // The steps run in this order on one player, and each starts from the panels the last one left
    // open. Calls with {} go to the controller handlers, those without an argument to the touch
    // versions. Opening slows the world to 0.01, except for the menu opened by touch, which stops
    // it at 0; closing brings back 1.
    const Step steps[] = {
        {"map", [](InputT2& p) { p.InputA({}); }, true, false, false, 0.01f},
        {"settings over the map", [](InputT2& p) { p.InputY({}); }, true, false, false, 0.01f},
        {"menu over the map", [](InputT2& p) { p.CanceledRightGrip({}); }, true, false, false, 0.01f},
        {"map closed", [](InputT2& p) { p.InputA({}); }, false, false, false, 1.0f},
        {"settings", [](InputT2& p) { p.InputY({}); }, false, true, false, 0.01f},
        {"map over the settings", [](InputT2& p) { p.InputA({}); }, false, true, false, 0.01f},
        {"settings closed by touch", [](InputT2& p) { p.InputY(); }, false, false, false, 1.0f},
        {"menu by the grip", [](InputT2& p) { p.CanceledRightGrip({}); }, false, false, true, 0.01f},
        {"map over the menu", [](InputT2& p) { p.InputA({}); }, false, false, true, 0.01f},
        {"menu closed", [](InputT2& p) { p.CanceledRightGrip({}); }, false, false, false, 1.0f},
        {"menu by touch", [](InputT2& p) { p.CanceledRightGrip(); }, false, false, true, 0.0f},
        {"menu closed by touch", [](InputT2& p) { p.CanceledRightGrip(); }, false, false, false, 1.0f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act(player());
        EXPECT_EQ(map.activeSelf(), s.map);
        EXPECT_EQ(settings.activeSelf(), s.settings);
        EXPECT_EQ(menu().activeSelf(), s.menu);
        // This flag follows the weapon menu alone and stays false while the map or the settings
        // are open.
        EXPECT_EQ(InputT2::isOpenUI, s.menu);
        EXPECT_EQ(engine::time().scale(), s.scale);
    }

    Enter::isOverGame = true;  // won: nothing opens
    player().InputA({});
    player().InputY({});
    player().CanceledRightGrip();
    EXPECT_FALSE(map.activeSelf() || settings.activeSelf() || menu().activeSelf());
    // Put back before the next check, or the won game would refuse the menus and the black screen
    // would not be tested.
    Enter::isOverGame = false;
    player().dark->M->material().color = {0, 0, 0, 1};  // the opening's black: nothing opens either
    player().InputA({});
    player().CanceledRightGrip({});
    EXPECT_FALSE(map.activeSelf() || menu().activeSelf());
    // A refused call must leave the pace of the world alone as well.
    EXPECT_EQ(engine::time().scale(), 1.0f);
}

TEST_F(LeftRayAndTapsTest, FiveSecondsOfAimAtABossTypeItsHintOnceWithTheWorldStopped) {
    const engine::Transform& view = engine::Camera::main()->transform();
    // The name sits on the root, while the collider, tag and layer sit on a child. The controller
    // has to get from the part it aims at to the named boss above it.
    engine::SceneObject& boss = engine::createObject("Big Mutant");
    boss.transform().setPosition(view.position() + view.forward() * 3.0f);
    engine::SceneObject& body = engine::createObject("Body");
    body.transform().setParent(&boss.transform(), false);
    body.setTag("Enemy");
    body.setLayer(*engine::Layers::find("Enemy"));
    body.addComponent<engine::BoxCollider>().size = {1, 1, 1};
    // The two titles are children of the boss, the Chinese one first; the panel shows the one that
    // fits the chosen language.
    for (const char* title : {"巨型变种", "Big Mutant, the first"}) {
        engine::createObject(title).transform().setParent(&boss.transform(), false);
    }
    engine::SceneObject& popup = *player().hintinfo;
    // At 64 frames a second this is 320 frames, which is not yet enough; the two frames after it
    // bring the hint.
    frames(64 * 5);
    EXPECT_FALSE(popup.activeSelf()) << "not before 5 s";
    frames(2);
    ASSERT_TRUE(popup.activeSelf());
    EXPECT_EQ(engine::time().scale(), 0.0f);
    EXPECT_EQ(popup.getComponent<HintInfoPanel>()->txtTitle->text, ChangeLanugue::isChinese ? "巨型变种" : "Big Mutant, the first");
    EXPECT_EQ(player().imgProfile->sprite, GameManager::Instance->BossT2.at("Big Mutant"));
    const std::string lore = GameManager::GetEnemyhint("Big Mutant");
    // size() counts bytes, which are at least as many as the characters, so this is enough frames
    // for the whole text. The typing must go by frames, since no scaled time passes while the
    // world is stopped.
    frames(static_cast<int>(lore.size()));  // a character a frame, the world stopped
    EXPECT_EQ(player().T->text, lore);

    popup.getComponent<HintInfoPanel>()->Close();
    EXPECT_EQ(engine::time().scale(), 1.0f);
    // Emptied so that a second typing would show, while the boss stays in view for another full
    // wait.
    player().T->text.clear();
    frames(64 * 5 + 2);
    EXPECT_FALSE(popup.activeSelf()) << "a boss's hint is shown once a scene";
    EXPECT_TRUE(player().T->text.empty());
}

// A finger on a control of the touch panel belongs to the control, not to what lies behind it.
TEST_F(LeftRayAndTapsTest, ATapOnATouchControlIsNoTapInTheWorld) {
    engine::TouchMode::set(true);
    // The locker is put 2 m along the ray through this control's screen point, so one finger
    // covers both.
    const engine::UIRect& fire = *engine::findObject("btnFire")->getComponent<engine::UIRect>();
    const engine::Vec2 at = fire.screenPivotPosition();
    const engine::Ray ray = engine::Camera::main()->screenPointToRay(at);
    engine::SceneObject& locker = engine::createObject("Locker1");
    locker.setTag("Locker");
    locker.transform().setPosition(ray.origin + ray.direction * 2.0f);
    locker.addComponent<engine::BoxCollider>().size = {0.2f, 0.2f, 0.2f};
    frames(1);
    // The finger goes down in the next frame and up in the one after; three frames cover both and
    // leave one more for the answer.
    const auto fingerTap = [at] {
        script().atFrame(engine::time().frameCount() + 1, engine::TouchEvent{3, engine::TouchPhase::Began, at});
        script().atFrame(engine::time().frameCount() + 2, engine::TouchEvent{3, engine::TouchPhase::Ended, at});
        frames(3);
    };
    recorder_->take();
    fingerTap();
    EXPECT_EQ(recorder_->take(), Strings{});
    // With the panel hidden the very same tap reaches the locker. This proves that the control
    // took the first tap, and not that the locker was out of reach.
    engine::findObject("firePointPnael")->setActive(false);
    frames(1);
    fingerTap();
    EXPECT_EQ(recorder_->take(), (Strings{"Locker Locker1", "GetGun Locker1"}));
}

TEST_F(LeftRayAndTapsTest, LockersSoundTheirDoorOrDrawerAndTheConsoleShowsTheKeypad) {
    // Counts one-shot voices on the player's own source, so sounds from elsewhere in the scene do
    // not matter.
    const auto oneShots = [] {
        int count = 0;
        for (const engine::AudioVoice& voice : engine::audio().voices()) {
            if (voice.source.get() == player().object().getComponent<engine::AudioSource>() && voice.oneShot) ++count;
        }
        return count;
    };
    const int before = oneShots();
    // All four values are raised with no frame between them, so the sounds are counted before the
    // world moves on.
    for (const int opened : {1, 2, 3, 0}) MSGManager::Instance().open.raise(opened);
    EXPECT_EQ(oneShots() - before, 2) << "a door and a drawer; other values sound nothing";
    MSGManager::Instance().console.raise(true);
    EXPECT_TRUE(player().passpanl->activeSelf());
    MSGManager::Instance().console.raise(false);
    EXPECT_FALSE(player().passpanl->activeSelf());
}

// Resting the left ray on a pickup keeps the player's place stored and, after half a second, shows the
// item panel with the pickup's numbers.
TEST_F(LeftRayAndTapsTest, TheItemPanelShowsAPickupsNumbersAfterHalfASecondOfRest) {
    struct Case {
        const char* item;
        bool firearm;
        Strings labels;  // Name, Frequency, Damage, Force, Range
    };
    // The ammunition comes second, so its four empty labels also show that the shotgun's numbers
    // do not stay on the panel. Its title "12 Gauge" differs from its object name, so the name of
    // the object is not what is shown.
    const Case cases[] = {
        {"Shotgun", true, {"Shotgun", "Frequency: 1.5", "Damage: 600", "Force: 4", "Range: 8"}},
        {"supply4_ShotGun", false, {"12 Gauge", "", "", "", ""}},
    };
    engine::SceneObject& panel = *player().itemInfo;
    const auto label = [&panel](const char* name) {
        return panel.transform().findChild(name)->object().getComponent<engine::RichTextLabel>()->text;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        engine::SceneObject& pickup = place(Thing{c.item, "Weapon"}, leftHand(), 2.0f);
        if (c.firearm) {
            pickup.addComponent<Weapon>();
        } else {
            pickup.addComponent<Ammo>();
        }
        aimLeftAt(pickup);
        frames(1);
        // The time of rest adds up in this field; starting from zero makes the half second begin
        // with the press.
        player().itemTime = 0.0f;
        // Deleted first, so that finding the key again proves it was stored by this press.
        engine::preferences().deleteKey("PlayerPosX");
        pressLeftTrigger();
        EXPECT_TRUE(engine::preferences().hasKey("PlayerPosX")) << "stored while the ray rests on it";
        // With the frame of the press this makes 31 frames, 0.48 s at 64 a second, so the panel is
        // still hidden; two more make 33 frames, 0.52 s, and it is shown.
        frames(30);
        EXPECT_FALSE(panel.activeSelf());
        frames(2);
        ASSERT_TRUE(panel.activeSelf());
        EXPECT_EQ((Strings{label("Name"), label("Frequency"), label("Damage"), label("Force"), label("Range")}), c.labels);
        EXPECT_EQ(label("Introduce"), pickup.getComponent<Item>()->Introduce);
        // As in the ray test, the release destroys the pickup, and only this reference can tell
        // that it is gone.
        const engine::Ref<engine::SceneObject> held = &pickup;
        releaseLeftTrigger();
        EXPECT_FALSE(panel.activeSelf());
        EXPECT_EQ(held.get(), nullptr) << "the release took the pickup";
        frames(1);
    }
}
