/*
 * Tests the loot rules first as a bare calculation, then whole lockers in a small scene built in
 * code. Random numbers come from a queue the test fills, and the range of each draw is noted, so a
 * case fixes the order of the draws as well as their result. Lockers are opened by a message on
 * the hub or by a hand's collider; a listening component collects the sounds and keypad requests,
 * and loot is found by the names of its copies. Tests that walk a table of lockers call restart()
 * for each row, which makes references from the row before useless.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/physics/BoxCollider.h"
#include "game/GameSetup.h"
#include "game/framework/MSGManager.h"
#include "game/level/Locker.h"
#include "game/level/LockerLoot.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathExpect.h"

// Lockers: the loot rules with scripted draws, the two ways of opening with their sounds and
// targets, opening once only, the door's and the drawer's motion, where loot lands, and the
// doctor's-room locker that arms the keypad instead.
namespace {

// Hands out the numbers given, in order, and notes the range of every draw ("min-max").
struct ScriptedDraws {
    // Used up from the front; numbers left over mean the code drew less often than the case
    // expects.
    std::deque<int> numbers;
    std::string ranges;

    // The function keeps a pointer to this object, so the object must outlive it and stay in
    // place. Numbers queued after the function was handed over are still seen, because the queue
    // is read at the moment of each draw.
    LockerLoot::Draw source() {
        return [this](int min, int max) {
            ranges += (ranges.empty() ? "" : " ") + std::to_string(min) + "-" + std::to_string(max);
            if (numbers.empty()) {
                ADD_FAILURE() << "a draw more than scripted";
                // The failure is already recorded; the lowest value of the range lets the code
                // under test run on to its end.
                return min;
            }
            // The number is handed out even if it lies outside the range asked for. Tests use this
            // with 49 as a gate draw that fails for both box sizes, although a small box asks for
            // 0-44.
            const int n = numbers.front();
            numbers.pop_front();
            return n;
        };
    }
};

// Hears the hub's opening sounds and keypad requests.
class LockerEvents : public engine::Component {
public:
    static constexpr const char* kClassName = "LockerEvents";

    std::vector<std::string> heard;

    // The hub is reached through a shared instance, so what is added here is removed again in
    // onDestroyed with the same method pointers; otherwise the hub would go on calling a destroyed
    // component.
    void onCreated() override {
        MSGManager::Instance().open.add(*this, &LockerEvents::open);
        MSGManager::Instance().console.add(*this, &LockerEvents::console);
    }
    void onDestroyed() override {
        MSGManager::Instance().open.remove(*this, &LockerEvents::open);
        MSGManager::Instance().console.remove(*this, &LockerEvents::console);
    }
    void open(int kind) { heard.push_back("open " + std::to_string(kind)); }
    void console(bool show) { heard.push_back(std::string("console ") + (show ? "true" : "false")); }
};

class LockerTest : public testsupport::EngineTest {
protected:
    // The drop point stands apart from the locker at (5, 0, 5), so a copy's position shows which
    // of the two it was placed by.
    void SetUp() override {
        EngineTest::SetUp();
        GameSetup::registerAll();
        events = &engine::createObject("Events").addComponent<LockerEvents>();
        dropPoint = &engine::createObject("DropPoint");
        dropPoint->transform().setPosition({2, 1, 3});
    }

    // Makes an object for a loot list and remembers it by name, so that a test can later read its
    // rotation back. It lies 50 below the floor, far from the drop point, so a template cannot
    // pass for a landed copy. A second template of the same name would replace the first in the
    // map.
    engine::SceneObject& lootTemplate(const char* name, const char* tag, engine::Vec3 eulerDegrees = {}) {
        engine::SceneObject& o = engine::createObject(name);
        templates[name] = &o;
        o.setTag(tag);
        o.transform().setPosition({0, -50, 0});
        o.transform().setEulerAngles(eulerDegrees);
        return o;
    }

    // A locker at (5, 0, 5) turned 30 degrees, with one template in each list, its draws scripted.
    Locker& makeLocker(const char* name = "Locker") {
        engine::SceneObject& o = engine::createObject(name);
        o.setTag("Locker");
        o.transform().setPosition({5, 0, 5});
        o.transform().setEulerAngles({0, 30, 0});
        o.addComponent<engine::BoxCollider>();
        Locker& locker = o.addComponent<Locker>();
        // Only the source is set here. A test queues its numbers after this call and before the
        // locker is opened.
        locker.draw = draws.source();
        // The templates are turned, by 90 degrees about z or 45 about y, so that a copy keeping
        // its template's rotation can be told from one set to identity.
        locker.weaponGOArray = {&lootTemplate("Rifle", "Weapon", {0, 0, 90})};
        locker.medicineGOArray = {&lootTemplate("Medicine20", "Weapon", {0, 45, 0})};
        locker.ammoGOArray = {&lootTemplate("supply2_S", "Weapon", {0, 45, 0})};
        locker.instantiateTransform = &dropPoint->transform();
        return locker;
    }
    static engine::BoxCollider& hand(const char* name) {
        return engine::createObject(name).addComponent<engine::BoxCollider>();
    }
    // The loot copies, as "name@parent".
    static std::vector<std::string> clones() {
        std::vector<std::string> found;
        for (const char* name : {"Rifle(Clone)", "KUKRI(Clone)", "Medicine20(Clone)", "supply2_S(Clone)"}) {
            // Runs at most once, since findObject gives one object for a name: two copies of the
            // same template would show as one entry.
            for (engine::SceneObject* o = engine::findObject(name); o; o = nullptr) {
                const engine::Transform* parent = o->transform().parent();
                found.push_back(std::string(name) + "@" + (parent ? parent->object().name() : "none"));
            }
        }
        return found;
    }

    // A fresh engine and fixture for the next case of a table.
    void restart() {
        // The map holds plain pointers into the old world, so it is emptied before new templates
        // are made. The draws are reset in place, and SetUp() then points events and dropPoint at
        // the new objects.
        templates.clear();
        draws = {};
        SetUp();
    }

    ScriptedDraws draws;
    std::map<std::string, engine::SceneObject*> templates;
    LockerEvents* events = nullptr;
    engine::SceneObject* dropPoint = nullptr;
};

// Writes the drops in order as "flag:list#index", for example "security:ammo#1". The names are
// picked by the enums' numeric values, so both tables must keep the order of the enums in
// LockerLoot.
std::string describe(const std::vector<LockerLoot::Drop>& drops) {
    static const char* flags[] = {"security", "medicine", "fitness", "common"};
    static const char* lists[] = {"weapon", "medicine", "ammo"};
    std::string text;
    for (const LockerLoot::Drop& d : drops) {
        text += (text.empty() ? "" : ", ") + std::string(flags[static_cast<int>(d.flag)]) + ":" +
                lists[static_cast<int>(d.list)] + "#" + std::to_string(d.index);
    }
    return text;
}

}  // namespace

TEST_F(LockerTest, LootFollowsTheRoomFlagsTheBoxAndTheDraws) {
    using Box = LockerLoot::Box;
    // Two weapons (the second a melee weapon), three medicines, three ammunition templates.
    auto box = [](bool smallBox, bool security, bool medicine, bool fitness, bool common, int threshold) {
        Box b;
        b.smallBox = smallBox;
        b.security = security;
        b.medicine = medicine;
        b.fitness = fitness;
        b.common = common;
        b.testProbability = threshold;
        b.weapons = 2;
        b.medicines = 3;
        b.ammunition = 3;
        return b;
    };
    // The ranges column is as strict as the drops: a draw from the wrong range fails the case even
    // when the loot comes out right.
    struct Case {
        const char* what;
        Box box;
        std::deque<int> draws;
        const char* ranges;
        const char* drops;
    };
    // Difficulty 3 doubles the weapon draw's range from 0-35 to 0-71 while the winning numbers
    // stay 18, which halves the chance. A draw of 17 gives a weapon in the easier row, and 18
    // gives ammunition here.
    Box hard = box(false, true, false, false, false, 49);
    hard.difficulty = 3;
    // The second draw of 0 would choose medicine. With none to give, the roll goes on to the 0-30
    // draw, where 15 yields a weapon.
    Box noMedicine = box(false, false, false, true, false, 49);
    noMedicine.medicines = 0;
    // A 3 in the 0-30 draw is low enough for a weapon, as 15 is in other rows, but with no weapons
    // it turns into ammunition.
    Box noWeapons = box(false, false, false, true, false, 49);
    noWeapons.weapons = 0;
    // The list draw of 0 chooses weapons. As that list is empty no index is drawn, so the case
    // ends after two draws.
    Box empty = box(false, false, false, false, true, 49);
    empty.weapons = 0;
    // The first draw is the gate, which opens when the number is at most the threshold: 44 passes
    // at 44 and stops at 43. A security, medicine or fitness flag then draws its branch, where 70
    // is the last number on the lower side. The common flag draws a list instead, 0 weapon, 1
    // medicine, 2 ammunition, and a small box draws from 1-2, so it gives no weapon. The last draw
    // is the index. In the first row 44 passes, 1 means medicine and 2 is the index, giving
    // "common:medicine#2".
    const Case cases[] = {
        {"small gate at its top", box(true, false, false, false, true, 44), {44, 1, 2}, "0-44 1-2 0-2",
         "common:medicine#2"},
        {"small gate above the threshold", box(true, false, false, false, true, 43), {44}, "0-44", ""},
        {"large gate at its top", box(false, false, false, false, true, 49), {49, 2, 0}, "0-49 0-2 0-2",
         "common:ammo#0"},
        {"threshold 0 lets only 0 through", box(false, false, false, false, true, 0), {1}, "0-49", ""},
        {"security and the default common: two items", box(true, true, false, false, true, 0), {0, 70, 1, 2, 0},
         "0-44 0-89 0-2 1-2 0-2", "security:ammo#1, common:ammo#0"},
        {"small security above 70: medicine", box(true, true, false, false, false, 0), {0, 71, 0}, "0-44 0-89 0-2",
         "security:medicine#0"},
        {"small medicine room above 70: ammunition", box(true, false, true, false, false, 0), {0, 71, 2},
         "0-44 0-79 0-2", "medicine:ammo#2"},
        {"small fitness room up to 70: medicine", box(true, false, false, true, false, 0), {0, 70, 1}, "0-44 0-79 0-2",
         "fitness:medicine#1"},
        {"large security weapon, 18 in 36", box(false, true, false, false, false, 49), {0, 70, 17, 0},
         "0-49 0-100 0-35 0-1", "security:weapon#0"},
        {"large security at difficulty 3: 18 in 72", hard, {0, 0, 18, 1}, "0-49 0-100 0-71 0-2", "security:ammo#1"},
        {"large security above 70: medicine", box(false, true, false, false, false, 49), {0, 71, 2},
         "0-49 0-100 0-2", "security:medicine#2"},
        {"large medicine room's melee weapon ends the loot", box(false, false, true, true, true, 49), {0, 71, 15, 1},
         "0-49 0-79 0-30 0-1", "medicine:weapon#1"},
        {"large medicine room's firearm does not", box(false, false, true, false, true, 49), {0, 71, 15, 0, 1, 0},
         "0-49 0-79 0-30 0-1 0-2 0-2", "medicine:weapon#0, common:medicine#0"},
        {"large fitness room with no medicine takes the other branch", noMedicine, {0, 0, 15, 0},
         "0-49 0-79 0-30 0-1", "fitness:weapon#0"},
        {"large fitness room with no weapons drops ammunition", noWeapons, {0, 75, 3, 1}, "0-49 0-79 0-30 0-2",
         "fitness:ammo#1"},
        {"large common room's melee weapon does not end it", box(false, true, false, false, true, 49),
         {0, 71, 0, 0, 1}, "0-49 0-100 0-2 0-2 0-1", "security:medicine#0, common:weapon#1"},
        {"an empty list drops nothing", empty, {0, 0}, "0-49 0-2", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedDraws scripted{c.draws, ""};
        const Box shape = c.box;
        // Weapon 1 counts as melee. Drawn for the medicine room it ends the roll before the
        // remaining flags, while weapon 0 lets the common flag add its own item.
        LockerLoot loot(shape, scripted.source(), [](int index) { return index == 1; });
        EXPECT_EQ(describe(loot.roll()), c.drops);
        EXPECT_EQ(scripted.ranges, c.ranges);
        EXPECT_TRUE(scripted.numbers.empty()) << "every scripted draw used";
    }
}

TEST_F(LockerTest, TheWayOfOpeningChoosesTheSoundTheTurnAndTheMove) {
    struct Case {
        const char* what;
        bool byHand;
        bool smallBox;
        bool hinged;
        int turnDrawn;  // the hand's turn
        const char* heard;
        float turn;
        float moveX;
    };
    // The sound numbers swap between the two ways of opening: the hinged box gives 2 by hand and 1
    // by ray, the drawer the reverse. The ray's turn is a fixed 100 degrees, so its rows draw no
    // turn.
    const Case cases[] = {
        {"hand, small hinged box", true, true, true, 129, "open 2", 129, -1},
        {"hand, large drawer", true, false, false, 90, "open 1", 90, -1},
        {"ray, small hinged box", false, true, true, 0, "open 1", 100, -0.5f},
        {"ray, large drawer", false, false, false, 0, "open 2", 100, -0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        Locker& locker = makeLocker();
        locker.isSmallBox = c.smallBox;
        locker.isRotateDoor = c.hinged;
        locker.isCommonRoom = false;
        frames(1);
        const engine::Quat before = locker.transform().rotation();
        draws.numbers = {49};  // the gate: no loot
        if (c.byHand) {
            // The hand's turn is drawn before the loot gate, so it has to stand first in the
            // queue.
            draws.numbers.push_front(c.turnDrawn);
            locker.onTriggerEnter(hand("IK_Rhand"));
        } else {
            MSGManager::Instance().Locker.raise(locker.c.get());
        }
        EXPECT_EQ(events->heard, std::vector<std::string>{c.heard});
        // The turn multiplies from the left, so it goes about the world's up axis on top of the 30
        // degrees the locker already has.
        EXPECT_TRUE(engine::sameRotation(locker.targetRotation, engine::Quat::fromAxisAngle(engine::Vec3::up(), c.turn) * before));
        // The move runs along the world's x, not along the locker's own turned axis: by hand from
        // 5 to 4, by ray to 4.5.
        EXPECT_TRUE(engine::near(locker.targetPosition, engine::Vec3{5 + c.moveX, 0, 5}));
        // Only the first range is compared, because the gate's range after it depends on the box
        // size.
        if (c.byHand) EXPECT_EQ(draws.ranges.substr(0, 6), "90-129");
    }
}

TEST_F(LockerTest, ALockerOpensOnceForItsOwnColliderOnly) {
    Locker& locker = makeLocker();
    Locker& other = makeLocker("OtherLocker");
    frames(1);
    locker.onTriggerEnter(hand("Elbow"));
    EXPECT_TRUE(locker.firstTrigger) << "only the hands' targets open it";
    draws.numbers = {49};
    // Both lockers listen to the same message, so the first one staying shut shows that each
    // compares the collider it is sent with its own.
    MSGManager::Instance().Locker.raise(other.c.get());
    EXPECT_TRUE(locker.firstTrigger);
    EXPECT_FALSE(other.firstTrigger);
    draws.numbers = {49};
    MSGManager::Instance().Locker.raise(locker.c.get());
    EXPECT_FALSE(locker.c->enabled()) << "neither hand, ray nor tap reaches it again";
    // The queue is empty by now, so a second opening would fail on its gate draw as well as on the
    // extra sound.
    MSGManager::Instance().Locker.raise(locker.c.get());
    locker.onTriggerEnter(hand("IK_Lhand"));
    EXPECT_EQ(events->heard, (std::vector<std::string>{"open 2", "open 2"})) << "one for each locker";
}

TEST_F(LockerTest, DoorsSwingOntoTheirTargetAndDrawersSlideForASecond) {
    // The slide covers the half metre at a speed of distance over duration but runs for one second
    // at most. With a duration of 2 it therefore ends after 0.25 m, at x 4.75, and stays there.
    struct Case {
        bool hinged;
        float duration;
        float moved;  // of the half metre, after 2 s
        bool turned;
    };
    const Case cases[] = {
        {true, 1.0f, 0.0f, true},
        {true, 0.0f, 0.0f, true},  // a zero duration is instant
        {false, 1.0f, 1.0f, false},
        {false, 2.0f, 0.5f, false},  // stops half way
        {false, 0.0f, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hinged ? "door " : "drawer ") + std::to_string(c.duration));
        restart();
        Locker& locker = makeLocker();
        locker.isRotateDoor = c.hinged;
        locker.openDuration = c.duration;
        frames(1);
        draws.numbers = {49};
        MSGManager::Instance().Locker.raise(locker.c.get());
        // Two seconds at 64 frames each, so the one-second motion is long over and an overshoot
        // would show.
        frames(2 * 64);
        const engine::Transform& t = locker.transform();
        // Compared exactly, not within a tolerance: the door must end on its target itself, and
        // the drawer must not have turned at all.
        EXPECT_EQ(t.rotation(), c.turned ? locker.targetRotation : locker.initialRotation);
        EXPECT_NEAR(t.position().x, 5 - 0.5f * c.moved, 0.02f);
        // Dividing by a zero duration could turn the position into NaN.
        EXPECT_FALSE(std::isnan(t.position().x));
    }
    // The table looks at end positions only, so this drawer is caught in the middle of its slide.
    restart();
    Locker& drawer = makeLocker();
    drawer.openDuration = 2;
    frames(1);
    draws.numbers = {49};
    MSGManager::Instance().Locker.raise(drawer.c.get());
    frames(32);
    EXPECT_NEAR(drawer.transform().position().x, 5 - 0.5f * 0.25f, 0.01f) << "a quarter of the way after half a second";
}

TEST_F(LockerTest, LootLandsAtTheDropPointRaisedForWeaponsTurnedAndParentedByBoxAndFlag) {
    struct Case {
        const char* what;
        bool smallBox;
        bool security;
        bool medicine;
        bool common;
        bool melee;
        std::deque<int> draws;
        const char* clone;
        const char* parent;
        float raisedBy;
        bool ownRotation;
    };
    // The draws follow the loot rules with one item in each list. The first row is gate 0, list 1
    // for medicine, index 0; the large security row needs four draws, since a weapon takes one
    // more choice.
    const Case cases[] = {
        {"small common medicine", true, false, false, true, false, {0, 1, 0}, "Medicine20(Clone)", "DropPoint", 0, true},
        {"small security ammunition", true, true, false, false, false, {0, 0, 0}, "supply2_S(Clone)", "none", 0, true},
        {"small medicine room's medicine", true, false, true, false, false, {0, 0, 0}, "Medicine20(Clone)", "DropPoint",
         0, true},
        {"large security firearm", false, true, false, false, false, {0, 0, 0, 0}, "Rifle(Clone)", "DropPoint", 0.3f,
         false},
        {"large medicine room's medicine", false, false, true, false, false, {0, 0, 0}, "Medicine20(Clone)", "none", 0,
         false},
        {"large common firearm", false, false, false, true, false, {0, 0, 0}, "Rifle(Clone)", "none", 0.3f, true},
        {"large common melee weapon", false, false, false, true, true, {0, 0, 0}, "KUKRI(Clone)", "none", 0.1f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        Locker& locker = makeLocker();
        locker.isSmallBox = c.smallBox;
        locker.isSecurityRoom = c.security;
        locker.isMedicineRoom = c.medicine;
        locker.isCommonRoom = c.common;
        // The two offsets differ, so the height tells which was used: 1.3 for a firearm, 1.1 for a
        // melee weapon, 1 for the rest.
        locker.upOffset = 0.3f;
        locker.meleeUpOffset = 0.1f;
        if (c.melee) locker.weaponGOArray = {&lootTemplate("KUKRI", "Melee", {0, 0, 90})};
        frames(1);
        draws.numbers = c.draws;
        MSGManager::Instance().Locker.raise(locker.c.get());
        EXPECT_EQ(clones(), std::vector<std::string>{std::string(c.clone) + "@" + c.parent});
        engine::SceneObject* copy = engine::findObject(c.clone);
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(engine::near(copy->transform().position(), engine::Vec3{2, 1 + c.raisedBy, 3}));
        // Cuts the name at the bracket, so "Medicine20(Clone)" gives "Medicine20", the key in the
        // templates map.
        const std::string templateName = std::string(c.clone).substr(0, std::string(c.clone).find('('));
        const engine::Quat own = templates.at(templateName)->transform().rotation();
        // Where the template's rotation is not kept, the copy must stand at identity, and so not
        // take over the locker's 30 degrees either.
        EXPECT_TRUE(engine::sameRotation(copy->transform().rotation(), c.ownRotation ? own : engine::Quat::identity()));
    }
}

TEST_F(LockerTest, TheDoctorsRoomLockerArmsTheKeypadTwoSecondsLaterAndDropsNothing) {
    Locker& locker = makeLocker();
    locker.Docdoor = true;
    // A room flag that would normally drop loot, set to show that the keypad locker skips it. No
    // draws are queued, so a roll would fail at once.
    locker.isSecurityRoom = true;
    frames(1);
    MSGManager::Instance().Locker.raise(locker.c.get());
    EXPECT_EQ(draws.ranges, "") << "no loot drawn";
    // One frame short of the two seconds; the two frames after it carry the clock just past them.
    frames(2 * 64 - 1);
    EXPECT_EQ(events->heard, std::vector<std::string>{"open 2"});
    frames(2);
    EXPECT_EQ(events->heard, (std::vector<std::string>{"open 2", "console true"}));
    EXPECT_TRUE(locker.c->enabled()) << "it keeps its collider";
    EXPECT_EQ(clones(), std::vector<std::string>{});
    MSGManager::Instance().Locker.raise(locker.c.get());
    // Three seconds outlast the keypad's delay, so a second request would have been heard by now.
    frames(3 * 64);
    EXPECT_EQ(events->heard.size(), 2u) << "opened once";
}
