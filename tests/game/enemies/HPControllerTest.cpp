/*
 * Tests the health component in both its roles, on creatures and on the player: starting health,
 * damage, death and reward, restart, revival, and the removal of creatures that are far away,
 * flipped over or never moved. The fixture starts an engine, stores a difficulty and records what
 * the message hub announces. A test then builds a creature or the player rig, steps one frame so
 * that the starting health is set, and calls Harm or writes currentHp directly. Delayed effects
 * are checked by counting frames, 64 to the second, so many expectations pin the exact frame on
 * which something happens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/NumberText.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/data/AudioClip.h"
#include "engine/data/Data.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RichTextLabel.h"
#include "game/ui/FunctionPanelUI.h"
#include "engine/ui/Text3D.h"
#include "game/GameSetup.h"
#include "game/enemies/CheackEnemyNumber.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/HPController.h"
#include "game/enemies/ai/VigilAI.h"
#include "game/framework/BackGround.h"
#include "game/framework/GameTrace.h"
#include "game/framework/MSGManager.h"
#include "game/level/Dark.h"
#include "game/player/InputT2.h"
#include "tests/support/EngineTest.h"

using testsupport::kFrame;

namespace {

constexpr int kOneSecond = 64;  // frames of kFrame

// What the hub announced.
struct Announcements {
    // Kept as a list, in order, so that a reward paid twice shows up as a second entry.
    std::vector<int> pointUps;
    int loads = 0;
    int restarts = 0;
    std::vector<bool> lasers;

    void onPointUp(int amount) { pointUps.push_back(amount); }
    void onLoad() { ++loads; }
    void onRestart() { ++restarts; }
    void onLaser(bool on) { lasers.push_back(on); }

    void listen() {
        MSGManager& hub = MSGManager::Instance();
        hub.PointUp.add(*this, &Announcements::onPointUp);
        hub.Load.add(*this, &Announcements::onLoad);
        hub.restart.add(*this, &Announcements::onRestart);
        hub.WeaponLazer.add(*this, &Announcements::onLaser);
    }
};

// Builds the objects a health component needs and keeps the record of announcements that the tests
// check.
class HealthTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameSetup::registerAll();
        // With a difficulty of 1 a creature starts with exactly its base health, which the numbers
        // in most tests rely on.
        engine::preferences().setFloat("Difficulty", 1.0f);
        // Emptied before listening because freshWorld() comes through here again within one test,
        // and the counts of the previous case would otherwise carry over.
        heard_ = {};
        heard_.listen();
    }
    // For each case of a table: a new engine, as for a new test.
    void freshWorld() {
        // References obtained in the previous case, such as the one creature() returns, must not
        // be used after this.
        TearDown();
        SetUp();
    }

    // A creature with its AI, enemy component, sound source, label and a "head" collider, and a
    // bystander and the music player for it when there are none yet. Its AI stays as it is
    // switched: the player's chase point counts as reachable exactly when it is on.
    HPController& creature(const char* name = "Zombie", float bassHp = 1000, bool boss = false, bool aiOn = true,
                           engine::Vec3 position = {}) {
        // A test that needs the player at a certain place, or the full rig, has to create it
        // before the creature; the tag is then found and no second player is made.
        if (!engine::findObjectWithTag("Player")) bystander();
        if (!engine::findObject("bgmManager")) engine::createObject("bgmManager").addComponent<BackGround>();
        engine::SceneObject& body = engine::createObject(name);
        body.setTag("Enemy");
        body.transform().setPosition(position);
        body.addComponent<VigilAI>().setEnabled(aiOn);
        Enemy& marks = body.addComponent<Enemy>();
        marks.isBoss = boss;
        marks.IsPathReachable = aiOn;
        body.addComponent<engine::AudioSource>();
        engine::SceneObject& label = engine::createObject("HpText");
        label.transform().setParent(&body.transform(), false);
        auto& text = label.addComponent<engine::Text3D>();
        engine::SceneObject& head = engine::createObject("head");
        head.setTag("Enemy");
        head.transform().setParent(&body.transform(), false);
        head.addComponent<engine::SphereCollider>();
        auto& health = body.addComponent<HPController>();
        // Set after the component is added, yet still in time: the base is read in the first
        // frame, so tests step one frame before they look at the health.
        health.bassHp = bassHp;
        health.hpText = &text;
        return health;
    }

    // The player rig with both labels, a hurt sound, three overlays, a step sound and the fade.
    HPController& playerRig() {
        engine::SceneObject& fade = engine::createObject("BGPlan");
        plane_ = &fade.addComponent<engine::MeshRenderer>();
        fade.addComponent<Dark>();

        rig_ = &engine::createObject("XR Origin 01");
        rig_->setTag("Player");
        addCreditsSounds(*rig_);
        auto& health = rig_->addComponent<HPController>();
        health.hpText = &rig_->addComponent<engine::Text3D>();
        health.plHpText = &engine::createObject("PlayerHp").addComponent<engine::RichTextLabel>();
        health.hited = &rig_->addComponent<engine::AudioSource>();
        health.hiteds = {&hurt_};
        health.stepAu = &engine::createObject("Steps").addComponent<engine::AudioSource>();
        // All overlays start hidden, so one that shows has been switched on by a hit.
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject& overlay = engine::createObject("Blood" + std::to_string(i));
            overlay.setActive(false);
            health.playerBlood.push_back(&overlay);
        }
        return health;
    }

    // A "Player" for creatures to measure against, with the credits-up sounds of its controller
    // (switched off, so that it does nothing else).
    engine::SceneObject& bystander(engine::Vec3 position = {}) {
        engine::SceneObject& player = engine::createObject("XR Origin 01");
        player.setTag("Player");
        player.transform().setPosition(position);
        addCreditsSounds(player);
        player.transform().setPosition(position);  // the controller moved it when created
        return player;
    }
    // The player controller's credits-up sounds, which health plays after a kill; the controller
    // itself is switched off.
    void addCreditsSounds(engine::SceneObject& player) {
        InputT2& controller = player.addComponent<InputT2>();
        controller.setEnabled(false);
        controller.au = &player.addComponent<engine::AudioSource>();
        controller.pointup = {&credits_};
        controller.pointupboss = &credits_;
    }

    // Returns the indices of all visible overlays, not just the first, so a test notices when two
    // are shown at once.
    static std::vector<int> shownOverlays(const HPController& health) {
        std::vector<int> shown;
        for (size_t i = 0; i < health.playerBlood.size(); ++i) {
            if (health.playerBlood[i]->activeSelf()) shown.push_back(static_cast<int>(i));
        }
        return shown;
    }

    float fadeAlpha() const { return plane_->drawnMaterial().color.a; }

    Announcements heard_;
    // Components are given pointers to these clips, so the clips belong to the fixture and stay
    // valid through every freshWorld() of a test.
    engine::AudioClip hurt_{"Sounds/Hurt", 0.5f};
    engine::AudioClip credits_{"Sounds/Credits", 0.5f};
    // This and plane_ stay null until playerRig() runs, so fadeAlpha() may only be called in tests
    // that built the rig.
    engine::SceneObject* rig_ = nullptr;
    engine::MeshRenderer* plane_ = nullptr;
};

}  // namespace

// The difficulty factor is capped at 2, so 3 gives 2000 just as 2 does, while 1.5 times 2350 gives
// 3525. The reward is a hundredth of the resulting health, rounded down: 3525 pays 35, 2350 pays
// 23 and 99 pays nothing.
TEST_F(HealthTest, StartingHealthIsTheBaseTimesTheDifficultyAtMostTwiceTheBase) {
    struct Case {
        float difficulty;  // NaN: no key stored
        float bassHp;
        float health;
        int point;
    };
    const float none = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {none, 1000, 1000, 10}, {1, 1000, 1000, 10}, {2, 1000, 2000, 20}, {3, 1000, 2000, 20},
        {1.5f, 2350, 3525, 35}, {1, 2350, 2350, 23}, {1, 99, 99, 0},
    };
    for (const Case& c : cases) {
        freshWorld();
        // SetUp() has stored a difficulty, so the key must be deleted to test the default. NaN is
        // unequal even to itself, which is why isnan picks out this case.
        if (std::isnan(c.difficulty)) {
            engine::preferences().deleteKey("Difficulty");
        } else {
            engine::preferences().setFloat("Difficulty", c.difficulty);
        }
        HPController& health = creature("Zombie", c.bassHp);
        frames(1);
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << ", base " << c.bassHp);
        EXPECT_EQ(health.currentHp, c.health);
        EXPECT_EQ(health.hp, c.health);
        EXPECT_EQ(health.point, c.point);
        EXPECT_EQ(health.hpText->text, engine::numberText(c.health));
        EXPECT_EQ(health.hpText->color, (engine::Color{0, 1, 0, 0.1f}));
    }
}

TEST_F(HealthTest, ANonFiniteBaseOrDamageIsRefusedWithALogLine) {
    HPController& health = creature("Zombie", std::numeric_limits<float>::infinity());
    // A marker value: the infinite base is refused in the first frame, so the 700 must still be
    // there afterwards.
    health.currentHp = 700;
    frames(1);
    EXPECT_EQ(health.currentHp, 700);
    health.Harm(std::numeric_limits<float>::quiet_NaN());
    health.Harm(std::numeric_limits<float>::infinity());
    EXPECT_EQ(health.currentHp, 700);
    // One refusal for the base and one for each of the two Harm calls.
    EXPECT_EQ(engine::log().count("HPController on \"Zombie\": refused"), 3u);
}

// A hit of 100 leaves 900 of 1000, or 990 where only a tenth counts. The plain Zombie with its AI
// off still loses the full 100, so the reduction depends on being a boss or on the name as well as
// on the AI. With the AI off the state also stays normal, without a hit reaction.
TEST_F(HealthTest, AHitTakesItsAmountOrATenthFromABossOrTheNurseWhileTheirAIIsOff) {
    struct Case {
        const char* name;
        bool boss;
        bool aiOn;
        float left;
        VigilAI::State state;
    };
    const Case cases[] = {
        {"Zombie", false, true, 900, VigilAI::State::hit},   {"Boss", true, true, 900, VigilAI::State::hit},
        {"Nurse_Type", false, true, 900, VigilAI::State::hit}, {"Zombie", false, false, 900, VigilAI::State::normal},
        {"Boss", true, false, 990, VigilAI::State::normal},  {"Nurse_Type", false, false, 990, VigilAI::State::normal},
    };
    for (const Case& c : cases) {
        freshWorld();
        HPController& health = creature(c.name, 1000, c.boss, c.aiOn);
        frames(1);
        health.Harm(100);
        SCOPED_TRACE(testing::Message() << c.name << (c.aiOn ? " with its AI on" : " with its AI off"));
        EXPECT_EQ(health.currentHp, c.left);
        EXPECT_EQ(health.hpText->text, engine::numberText(c.left));
        EXPECT_EQ(health.vigilAI->state, c.state);
    }
}

TEST_F(HealthTest, AHitOnTheHeadTakesTwiceTheAmount) {
    HPController& health = creature();
    frames(1);
    const engine::Transform& head = *health.transform().findChild("head");
    const auto& headCollider = *head.object().getComponent<engine::SphereCollider>();
    // The collider sits on a child that has no health of its own, so the controller is found by
    // searching up through the parents.
    HPController* struck = headCollider.object().getComponentInParents<HPController>();
    ASSERT_EQ(struck, &health);
    // DamageAt only works out the amount, here 200, and Harm then takes it off, leaving 800.
    struck->Harm(HPController::DamageAt(headCollider, 100));
    EXPECT_EQ(health.currentHp, 800);

    struct Case {
        const char* name;
        float damage;
    };
    // The names head and Head double the damage but HEAD does not, so the comparison is not simply
    // one that ignores case.
    for (const Case& c : {Case{"head", 200}, Case{"Head", 200}, Case{"HEAD", 100}, Case{"Spine", 100}}) {
        engine::SceneObject& part = engine::createObject(c.name);
        EXPECT_EQ(HPController::DamageAt(part.addComponent<engine::SphereCollider>(), 100), c.damage) << c.name;
    }
}

TEST_F(HealthTest, HealthNeverGoesBelowZeroAndHitsStopOnceTheKillIsPaidOrWhenItCannotBeHit) {
    HPController& health = creature("Zombie", 300);
    frames(1);
    // This holds back the hit reaction but not the loss of health: it is still false when the hit
    // of 1000 below brings the creature to 0.
    health.canBeHit = false;
    const VigilAI::State before = health.vigilAI->state;
    health.Harm(100);
    EXPECT_EQ(health.vigilAI->state, before) << "no hit reaction";
    health.Harm(1000);
    EXPECT_EQ(health.currentHp, 0);
    frames(kOneSecond);
    ASSERT_TRUE(health.isDead);
    // Health is lifted above 0 so that an accepted hit would show as 40. Once isDead is set, Harm
    // leaves it alone.
    health.currentHp = 50;
    health.Harm(10);
    EXPECT_EQ(health.currentHp, 50);
}

TEST_F(HealthTest, ACreatureDiesOverOneSecondThenPaysItsRewardOnceAndABossAnnouncesItself) {
    for (const bool boss : {false, true}) {
        freshWorld();
        engine::preferences().setInt("Point", 5);
        bystander({0, 0, 5});
        HPController& health = creature("Zombie", 2350, boss);
        FunctionPanelUI::isOpenHp = true;  // health labels on: the dying keep theirs hidden all the same
        frames(1);
        health.Harm(5000);
        frames(1);
        SCOPED_TRACE(boss ? "boss" : "creature");
        EXPECT_TRUE(health.enemy->isDead);
        EXPECT_FALSE(health.enemy->enabled());
        EXPECT_EQ(health.vigilAI->state, VigilAI::State::death);
        EXPECT_FALSE(health.hpText->object().activeSelf());

        // Together with the frame stepped above this makes 63 frames at 0 health, one short of the
        // full second, so nothing may be paid yet.
        frames(kOneSecond - 2);
        EXPECT_FALSE(health.isDead);
        EXPECT_FALSE(health.hpText->object().activeSelf());
        EXPECT_TRUE(heard_.pointUps.empty());
        frames(1);  // a full second at 0
        EXPECT_TRUE(health.isDead);
        // The reward of 23, from 2350 health, is added to the 5 credits already stored and does
        // not replace them.
        EXPECT_EQ(engine::preferences().getInt("Point"), 5 + 23);
        EXPECT_EQ(heard_.pointUps, std::vector<int>{23});
        EXPECT_EQ(heard_.loads, boss ? 1 : 0);
        // The creature stays at 0 health for another second, which would pay again if the reward
        // were not limited to one time.
        frames(kOneSecond);
        EXPECT_EQ(engine::preferences().getInt("Point"), 5 + 23);
        EXPECT_EQ(heard_.pointUps.size(), 1u);
        EXPECT_EQ(heard_.loads, boss ? 1 : 0);
        EXPECT_FALSE(health.hpText);
        // The flag is a static of the class and does not belong to this creature, so it is
        // switched off here to keep it from leaking into the next case or test.
        FunctionPanelUI::isOpenHp = false;
    }
}

TEST_F(HealthTest, ARestartWithinTheDyingSecondRestoresTheCreatureUnpaid) {
    HPController& health = creature();
    frames(1);
    health.Harm(1000);
    frames(kOneSecond / 2);
    MSGManager::Instance().restart.raise();
    // Long past the moment when the interrupted death would have been completed, so a dying timer
    // that kept running would show as isDead or as a reward.
    frames(kOneSecond * 2);
    EXPECT_EQ(health.currentHp, 1000);
    EXPECT_FALSE(health.isDead);
    EXPECT_TRUE(heard_.pointUps.empty());
    EXPECT_TRUE(engine::log().contains("重新赋值生命"));
}

TEST_F(HealthTest, ThePlayerIsHeldWithin0And5000AndEachHitShowsTheNextOverlay) {
    HPController& health = playerRig();
    frames(1);
    EXPECT_EQ(health.currentHp, 5000);
    // Harm with a second argument is the form that hurts the player; the form with the amount
    // alone is for creatures and leaves the player's health as it was.
    health.Harm(200, nullptr);
    EXPECT_EQ(health.currentHp, 4800);
    EXPECT_EQ(health.hpText->text, "4800");
    EXPECT_EQ(health.plHpText->text, "4800");
    EXPECT_EQ(engine::audio().record().back().clipName, "Hurt");
    std::vector<int> shown{shownOverlays(health)};
    for (int hit = 0; hit < 3; ++hit) {
        health.Harm(0.5f, nullptr);
        // Every visible overlay is added after each hit, so an older one left on would make the
        // list longer than the four entries expected.
        for (int index : shownOverlays(health)) shown.push_back(index);
    }
    // The first hit shows index 1, not 0, and after index 2 the choice wraps round to 0.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(health.plHpText->text, "4798.5");
    // Negative damage heals: 4798.5 plus 9000 is cut back to 5000. The 6000 that follows stops at
    // 0 in the same way.
    health.Harm(-9000, nullptr);
    EXPECT_EQ(health.currentHp, 5000);
    health.Harm(6000, nullptr);
    EXPECT_EQ(health.currentHp, 0);
}

TEST_F(HealthTest, EnemyDamageNeverReachesThePlayer) {
    HPController& health = playerRig();
    frames(1);
    health.Harm(300);
    EXPECT_EQ(health.currentHp, 5000);
}

TEST_F(HealthTest, TheDeadPlayerFallsTheScreenDarksAndEveryCreatureIsRestoredEachFrame) {
    HPController& health = playerRig();
    HPController& zombie = creature("Zombie", 1000, false, true, {0, 0, 5});
    frames(1);
    health.Harm(5000, nullptr);
    // Cleared so that the count after the loop's nth frame is exactly n, one restart for each
    // frame the player is dead.
    heard_.restarts = 0;
    // The fall turns 180 degrees a second, or 2.8125 a frame. Frame 31 begins at 84.375, still
    // short of 85, and ends at 87.1875; the frame after it finds the angle past 85 and sets it to
    // exactly 90.
    for (int frame = 1; frame <= 31; ++frame) {
        // Hurt again before every frame, so the 1000 seen afterwards must come from that frame's
        // restart; without it 900 would be left.
        zombie.Harm(100);
        frames(1);
        EXPECT_FLOAT_EQ(rig_->transform().localEulerAngles().x, 180.0f * kFrame * static_cast<float>(frame));
        // A frame is 1/64 s, which a float holds exactly, so the summed alpha can be compared
        // without a tolerance.
        EXPECT_EQ(fadeAlpha(), kFrame * static_cast<float>(frame));
        EXPECT_EQ(heard_.restarts, frame);
        EXPECT_EQ(zombie.currentHp, 1000);
    }
    frames(1);  // 87.1875 degrees: past 85
    EXPECT_EQ(rig_->transform().localEulerAngles(), (engine::Vec3{90, 90, 0}));
    frames(kOneSecond);
    EXPECT_EQ(rig_->transform().localEulerAngles(), (engine::Vec3{90, 90, 0}));
    // 96 frames give an alpha of 1.5: the fade keeps adding and is not held at 1.
    EXPECT_EQ(fadeAlpha(), kFrame * (32 + kOneSecond));
    // The laser is announced as off in each of the 96 frames, not just once at death.
    EXPECT_EQ(heard_.lasers, std::vector<bool>(32 + kOneSecond, false));
    EXPECT_FALSE(health.stepAu->enabled());
    EXPECT_TRUE(health.isActiveLazer);
}

TEST_F(HealthTest, ThePlayerHealedBelow5000LivesInTheDarkUntilExactly5000RevivesThem) {
    HPController& health = playerRig();
    frames(1);
    health.Harm(5000, nullptr);
    frames(40);
    // The forty dead frames have filled both records, so they are emptied to show only what
    // happens after the healing.
    heard_.lasers.clear();
    heard_.restarts = 0;

    // Being above 0 is enough to stop the restarts and clear the fade, but the rest of the revival
    // waits for exactly 5000.
    health.currentHp = 4000;
    frames(2);
    EXPECT_EQ(fadeAlpha(), 0.0f);  // cleared since the player was hit
    EXPECT_EQ(heard_.restarts, 0);
    EXPECT_TRUE(heard_.lasers.empty());
    EXPECT_FALSE(health.stepAu->enabled());
    EXPECT_TRUE(health.isActiveLazer);
    EXPECT_EQ(rig_->transform().localEulerAngles(), (engine::Vec3{90, 90, 0}));  // still lying there

    health.currentHp = 5000;
    frames(1);
    EXPECT_EQ(heard_.lasers, std::vector<bool>{true});
    EXPECT_EQ(health.deathTime, 0.0f);
    EXPECT_FALSE(health.isActiveLazer);
    EXPECT_EQ(health.plHpText->text, "5000");
    frames(12);  // 0.1875 s
    EXPECT_FALSE(health.stepAu->enabled());
    // The thirteenth frame after the revival, at 0.203125 s, brings the steps back and stands the
    // rig up; the twelfth, at 0.1875 s, was still too early.
    frames(1);
    EXPECT_TRUE(health.stepAu->enabled());
    EXPECT_EQ(rig_->transform().localEulerAngles(), (engine::Vec3{0, 90, 0}));  // upright, facing as it fell
}

TEST_F(HealthTest, CreaturesBeyond30mAreParkedExceptBossesAndTheNurse) {
    struct Case {
        const char* name;
        bool boss;
        float distance;
        bool dead;
        bool parked;
    };
    const Case cases[] = {
        {"Zombie", false, 29.9f, false, false}, {"Zombie", false, 30.1f, false, true},
        {"Zombie", false, 30.1f, true, true},   {"Boss", true, 30.1f, false, false},
        {"Nurse_Type", false, 30.1f, false, false},
    };
    for (const Case& c : cases) {
        freshWorld();
        auto& budget = engine::createObject("EnemyNumber").addComponent<CheackEnemyNumber>();
        bystander();
        // The bystander stands at the origin, so the z coordinate is the distance to the player.
        // The values 29.9 and 30.1 lie just either side of the limit.
        HPController& health = creature(c.name, 1000, c.boss, true, {0, 0, c.distance});
        frames(1);
        if (c.dead) health.currentHp = 0;
        frames(1);
        SCOPED_TRACE(testing::Message() << c.name << " at " << c.distance << (c.dead ? " m, dead" : " m"));
        EXPECT_EQ(health.object().activeSelf(), !c.parked);
        EXPECT_EQ(budget.isParked(health.object()), c.parked);
        if (c.parked) {
            // The entry keeps the position at which the creature was parked. It is the only
            // creature here, so it is the front one.
            EXPECT_EQ(budget.disableEnemyDic.front().second, (engine::Vec3{0, 0, c.distance}));
        }
        if (c.parked && !c.dead) {  // a dying creature's AI is switched back on to die
            EXPECT_FALSE(health.vigilAI->enabled());
        }
    }
}

TEST_F(HealthTest, TurningAboutTheVerticalNeverKillsHoweverFast) {
    struct Case {
        float degreesPerTick;  // a tick is 0.1 s
        bool signFlipsEveryFrame;
    };
    for (const Case c : {Case{60, false}, Case{100, false}, Case{180, false}, Case{180, true}}) {
        freshWorld();
        HPController& turning = creature("Turning", 1000, true);
        frames(1);
        // Five seconds hold about fifty ticks, ten times the five that would kill a creature found
        // flipped over.
        for (int frame = 0; frame < 5 * kOneSecond; ++frame) {
            const float seconds = kFrame * static_cast<float>(frame);
            // Ten ticks make a second, so 60 degrees a tick is 600 a second, or 9.375 a frame. At
            // 180 a tick the creature faces the opposite way from one tick to the next.
            const engine::Quat yaw = engine::Quat::fromEuler(0, c.degreesPerTick * 10 * seconds, 0);
            // A quaternion and its negative describe the same rotation, so flipping the sign
            // changes the stored numbers but not the pose, and must not count as a turn.
            turning.transform().setRotation(c.signFlipsEveryFrame && frame % 2 == 1 ? -yaw : yaw);
            frames(1);
        }
        SCOPED_TRACE(testing::Message() << c.degreesPerTick << " degrees a tick");
        EXPECT_EQ(turning.currentHp, 1000);
        EXPECT_EQ(turning.i, 0);
    }
}

// Each tick that finds the creature's up axis pointing below the horizon counts, and the count
// is never reset: the fifth such tick kills it.
TEST_F(HealthTest, ACreatureFoundFlippedOverAtFiveTicksDies) {
    // Gives up after two seconds without failing by itself, so the expectations after each call
    // are what catch a condition that was never met.
    const auto runUntil = [](const auto& done) {
        for (int frame = 0; frame < 2 * kOneSecond && !done(); ++frame) frames(1);
    };
    HPController& flung = creature("Flung", 1000, true);
    frames(1);
    flung.transform().setRotation(engine::Quat::fromEuler(180, 0, 0));  // upside down
    runUntil([&] { return flung.i == 4; });
    EXPECT_EQ(flung.currentHp, 1000);
    runUntil([&] { return flung.currentHp == 0; });
    EXPECT_EQ(flung.i, 5);
    EXPECT_EQ(flung.currentHp, 0);

    freshWorld();
    HPController& tipped = creature("Tipped", 1000, true);
    frames(1);
    tipped.transform().setRotation(engine::Quat::fromEuler(180, 0, 0));
    runUntil([&] { return tipped.i == 4; });
    // The up axis still points slightly upwards, since the cosine of 85 degrees is about 0.087, so
    // two seconds like this add no tick.
    tipped.transform().setRotation(engine::Quat::fromEuler(85, 30, 0));  // tipped far over, not flipped
    frames(2 * kOneSecond);
    EXPECT_EQ(tipped.i, 4);
    EXPECT_EQ(tipped.currentHp, 1000);
    // At 95 degrees the up axis dips just below the horizon. The four earlier ticks still stand,
    // so a single further one is enough to kill.
    tipped.transform().setRotation(engine::Quat::fromEuler(0, 0, 95));  // on its side, just past flat
    runUntil([&] { return tipped.currentHp == 0; });
    EXPECT_EQ(tipped.i, 5);
}

TEST_F(HealthTest, ACreatureThatNeverMovedIsTakenOutTenSecondsAfterItStarted) {
    struct Case {
        const char* name;
        bool moves;
        bool kept;
    };
    const Case cases[] = {
        {"Zombie", false, false}, {"Zombie", true, true}, {"Nurse_Type", false, true}, {"ghost78 Variant", false, true},
    };
    for (const Case& c : cases) {
        freshWorld();
        HPController& health = creature(c.name);
        // Turns false once the object is destroyed, so it can still be asked when the reference to
        // the health component is no longer valid.
        const engine::Ref<engine::SceneObject> body = &health.object();
        frames(1);
        // One centimetre is enough to count as having moved.
        if (c.moves) health.transform().setPosition({0, 0, 0.01f});
        // With the first frame this makes 640 frames, exactly ten seconds, and the creature must
        // still be there; it is gone within the two frames that follow.
        frames(10 * kOneSecond - 1);
        EXPECT_TRUE(body) << c.name;
        frames(2);
        EXPECT_EQ(static_cast<bool>(body), c.kept) << c.name;
    }
}

TEST_F(HealthTest, DamageKillsCreditsDeathAndRevivalAreTracedOnceEach) {
    std::vector<std::string> traced;
    engine::trace().watch([&](const engine::TraceEvent& event) {
        // Only the kinds listed by GameTrace are kept, so other events passing through the same
        // trace cannot upset the exact list compared at the end.
        if (std::find(GameTrace::events().begin(), GameTrace::events().end(), event.kind) == GameTrace::events().end()) {
            return;
        }
        std::string line = event.kind;
        for (const engine::TraceField& field : event.fields) line += " " + field.name + "=" + field.value.json();
        traced.push_back(line);
    });
    HPController& health = playerRig();
    HPController& zombie = creature("Zombie", 1000, false, true, {0, 0, 5});
    frames(1);
    zombie.Harm(600);
    // Only 400 health is left, yet the trace reports the full 600 of the hit, with the health
    // stopped at 0.
    zombie.Harm(600);
    // The kill has to be paid before the player dies, because a dead player raises a restart every
    // frame and that would restore the zombie unpaid.
    frames(kOneSecond + 1);
    health.Harm(5000, nullptr);
    // More than one frame passes in death, and below in revival, so an event traced every frame
    // would appear twice in the list.
    frames(2);
    health.currentHp = 5000;
    frames(2);
    const std::vector<std::string> expected = {
        R"(damage-dealt target="Zombie" amount=600 health=400)",
        R"(damage-dealt target="Zombie" amount=600 health=0)",
        R"(kill target="Zombie" reward=10)",
        R"(credits change=10 credits=10)",
        R"(damage-taken amount=5000 health=0)",
        "player-death",
        "player-revival",
    };
    EXPECT_EQ(traced, expected);
}
