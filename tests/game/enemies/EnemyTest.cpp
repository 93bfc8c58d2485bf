/*
 * Builds a small world by hand, with a player rig and one or more creatures, and drives the Enemy
 * component through it frame by frame. A test usually creates the player's side first, then the
 * creature, and runs one frame so that the creature starts; after that it sets fields or calls a
 * method and counts frames to the expected moment. The frame counts rest on 64 frames to the
 * second. Tests with a table of cases rebuild the world for each case that needs one, so that
 * flags, timers and damage do not carry over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/RotationConstraint.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/data/AudioClip.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Text3D.h"
#include "game/GameSetup.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/HPController.h"
#include "game/enemies/ai/VigilAI.h"
#include "game/framework/BackGround.h"
#include "game/framework/GameManager.h"
#include "game/level/Enter.h"
#include "game/player/CheckTallBox.h"
#include "game/player/InputT2.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathExpect.h"

namespace {

using testsupport::kFrame;

class EnemyTest : public testsupport::EngineTest {
protected:
    // Both states last one second and take their speed from "MultiplierSpeed", which starts at 1.
    // Normalized time therefore advances by one frame's length per frame, and the roar and
    // backward-running tests can read it as seconds.
    void SetUp() override {
        EngineTest::SetUp();
        GameSetup::registerAll();
        engine::LayerDescription layer{.name = "Base", .defaultState = "Idle"};
        for (const char* name : {"Idle", "JumpBack"}) {
            layer.states.push_back(engine::StateDescription{
                .name = name, .length = 1.0f, .multiplierParameter = "MultiplierSpeed", .loop = true});
        }
        const engine::ParameterDescription speed{.name = "MultiplierSpeed", .defaultValue = 1.0};
        controller_ = engine::AnimatorController::build("Creature", {{speed}, {std::move(layer)}});
    }
    // GoogleTest calls SetUp and TearDown once per test, so a loop over cases has to do it by hand
    // between them. The object pointers of the fixture still refer to the previous world until
    // playerSide() runs again, so call that next.
    void freshWorld() {
        TearDown();
        SetUp();
    }

    // The player's side: the rig tagged "Player" with its health and firing controller, the leap
    // point "jumpPos5" and the music player.
    void playerSide(engine::Vec3 at = {0, 0, 0}) {
        // The rig is a child of "BornPoint", so the given position moves the rig and its leap
        // point together. With the default position the leap point lies at (0, 1.4, 0.4) in the
        // world.
        engine::SceneObject& born = engine::createObject("BornPoint");
        born.transform().setPosition(at);
        rig_ = &engine::createObject("XR Origin 01");
        rig_->transform().setParent(&born.transform(), false);
        rig_->setTag("Player");
        playerHp_ = &rig_->addComponent<HPController>();
        playerHp_->hpText = &rig_->addComponent<engine::Text3D>();
        playerHp_->plHpText = &engine::createObject("PlayerHp").addComponent<engine::RichTextLabel>();
        playerHp_->hited = &rig_->addComponent<engine::AudioSource>();
        playerHp_->hiteds = {&hurt_};
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject& overlay = engine::createObject("Blood" + std::to_string(i));
            overlay.setActive(false);
            playerHp_->playerBlood.push_back(&overlay);
        }
        engine::SceneObject& input = engine::createObject("Input");
        input.setActive(false);  // only its firing flag is used
        input_ = &input.addComponent<InputT2>();
        // The input object is inactive, so the static pointer is set here by hand, and firing is
        // allowed to begin with. The bite tests watch that flag go down and come back.
        InputT2::instrance = input_;
        input_->canattack = true;
        jumpPos5_ = &engine::createObject("jumpPos5");
        jumpPos5_->transform().setParent(&rig_->transform(), false);
        jumpPos5_->transform().setLocalPosition({0, 1.4f, 0.4f});
        music_ = &engine::createObject("bgmManager").addComponent<BackGround>();
    }

    // A creature with its AI, agent, body collider, animation and sound; it starts in the next frame.
    Enemy& creature(const std::string& name = "Zombie", engine::Vec3 at = {0, 0, 5}) {
        // The name is more than a label: the nurse and the doctor in the tests below differ from
        // an ordinary creature by it alone. Fields set on the returned enemy before the next
        // frame, such as isBoss, are in place when it starts.
        engine::SceneObject& o = engine::createObject(name);
        o.setTag("Enemy");
        o.transform().setPosition(at);
        o.addComponent<engine::NavAgent>();
        o.addComponent<engine::CapsuleCollider>();
        o.addComponent<engine::Animator>().controller = controller_.get();
        o.addComponent<engine::AudioSource>();
        o.addComponent<VigilAI>();
        Enemy& enemy = o.addComponent<Enemy>();
        enemy.attack = {&bite_};
        return enemy;
    }

    engine::SceneObject* rig_ = nullptr;
    HPController* playerHp_ = nullptr;
    InputT2* input_ = nullptr;
    engine::SceneObject* jumpPos5_ = nullptr;
    BackGround* music_ = nullptr;
    // The components are handed the addresses of these clips and of the controller, so the fixture
    // owns them and keeps them beyond any single object of the world.
    engine::AudioClip hurt_{"Sounds/Hurt", 0.5f};
    engine::AudioClip bite_{"Sounds/Bite", 0.5f};
    std::unique_ptr<engine::AnimatorController> controller_;
};

}  // namespace

// Without a chase point the reachability check is skipped, so the mark stays as each case sets it.
TEST_F(EnemyTest, TheAIRunsWhileTheChasePointIsReachableAndNearOnlyItsLengthCountsOnATallBox) {
    // The rows show an order of precedence. A boss keeps its state whatever the marks say. For the
    // others too long a path switches the AI off, even on a tall box. With the length in order, a
    // tall box freezes the current state; off the box, reachability decides, except for the nurse,
    // who keeps the state she had.
    struct Case {
        const char* name;
        bool boss;
        bool tallBox;
        bool reachable;
        bool aiOn;
        bool exceeds;
        bool aiAfter;
    };
    const Case cases[] = {
        {"Zombie", false, false, false, true, false, false},     // unreachable: off
        {"Zombie", false, false, true, false, false, true},      // reachable and near: on
        {"Zombie", false, false, true, true, true, false},       // too far along the mesh: off
        {"Zombie", false, false, true, false, true, false},      // too far: stays off
        {"Zombie", false, true, false, true, false, true},       // on a tall box: kept on
        {"Zombie", false, true, true, false, false, false},      // on a tall box: kept off
        {"Zombie", false, true, true, true, true, false},        // on a tall box only the length switches
        {"Nurse_Type", false, false, false, true, false, true},  // the nurse is not switched off
        {"Nurse_Type", false, false, true, false, false, false}, // nor on
        {"Nurse_Type", false, false, true, true, true, false},   // but the length switches her off too
        {"Boss", true, false, false, true, true, true},          // a boss is never switched
        {"Boss", true, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        freshWorld();
        playerSide();
        Enemy& enemy = creature(c.name);
        enemy.isBoss = c.boss;
        frames(1);
        // The marks are set after the starting frame, so the next frame is the one that acts on
        // them. The AI is put into its starting state last, just before that frame.
        CheckTallBox::StandBox = c.tallBox;
        enemy.IsPathReachable = c.reachable;
        enemy.isExceedMostDis = c.exceeds;
        enemy.ai->setEnabled(c.aiOn);
        frames(1);
        SCOPED_TRACE(testing::Message() << c.name << " box " << c.tallBox << " reachable " << c.reachable << " on "
                                        << c.aiOn << " exceeds " << c.exceeds);
        EXPECT_EQ(enemy.ai->enabled(), c.aiAfter);
    }
}

TEST_F(EnemyTest, APathOfMoreThanTwentyCornersOrEightyMetresIsTooLongToChaseAlong) {
    struct Case {
        size_t corners;
        float step;  // metres between corners
        bool exceeds;
    };
    // Either limit is enough by itself: 21 corners 0.1 m apart make only 2 m but are too many.
    // Twenty corners have 19 gaps, hence the division by 19: the steps add up to 80 m, which is
    // still allowed, and 81 m, which is not. Two corners test the length without the count, and an
    // empty path does not exceed.
    const Case cases[] = {{21, 0.1f, true}, {20, 80.0f / 19.0f, false}, {20, 81.0f / 19.0f, true}, {2, 81.0f, true},
                          {2, 80.0f, false}, {0, 0.0f, false}};
    for (const Case& c : cases) {
        std::vector<engine::Vec3> corners;
        for (size_t i = 0; i < c.corners; ++i) corners.push_back({static_cast<float>(i) * c.step, 0, 0});
        SCOPED_TRACE(testing::Message() << c.corners << " corners " << c.step << " m apart");
        EXPECT_EQ(Enemy::PathExceedsMostDistance(corners), c.exceeds);
    }
}

TEST_F(EnemyTest, TheDistanceCheckKeepsItsLastAnswerWhileUnreachableOrOnATallBox) {
    playerSide();
    Enemy& enemy = creature();
    frames(1);
    for (const bool tallBox : {false, true}) {
        for (const bool exceeds : {false, true}) {
            CheckTallBox::StandBox = tallBox;
            // Each pass isolates one reason for keeping the answer: first an unreachable point off
            // the box, then a reachable one on it. Trying both old answers shows that the check
            // leaves the mark alone and does not write a fixed value.
            enemy.IsPathReachable = tallBox;  // unreachable, or reachable from a tall box
            enemy.isExceedMostDis = exceeds;
            enemy.CheackDistanceT();
            EXPECT_EQ(enemy.isExceedMostDis, exceeds);
        }
    }
}

TEST_F(EnemyTest, ABossMarkedReachableRaisesTheBossMusicWithinTwentyMetresOnlyWhileAlive) {
    struct Case {
        bool reachable;
        float distance;
        bool dead;
        bool musicBefore;
        bool musicAfter;
    };
    // The distances 19.9 and 20.1 straddle the limit, with the player at the origin. A reachable
    // living boss writes the flag both ways, so beyond the limit it also takes it down. An
    // unreachable one leaves it as it was, true at 30 m and false at 5 m, and a dead one does not
    // raise it.
    const Case cases[] = {{true, 19.9f, false, false, true}, {true, 20.1f, false, true, false},
                          {false, 5.0f, false, false, false}, {false, 30.0f, false, true, true},
                          {true, 5.0f, true, false, false}};
    for (const Case& c : cases) {
        freshWorld();
        playerSide();
        Enemy& boss = creature("Boss", {0, 0, c.distance});
        boss.isBoss = true;
        boss.IsPathReachable = c.reachable;
        boss.isDead = c.dead;
        frames(1);
        // Set after the starting frame, which may already have written the flag; the frame that
        // follows is the one measured.
        music_->isBoss = c.musicBefore;
        frames(1);
        SCOPED_TRACE(testing::Message() << "reachable " << c.reachable << " at " << c.distance << " dead " << c.dead);
        EXPECT_EQ(music_->isBoss, c.musicAfter);
    }
}

// A wait of 0.4 s ends in the first frame at or past it: 26 frames.
constexpr int kBiteFrames = 26;

// The first bite lands inside bit() itself, the other three after one wait each, at frames 26, 52
// and 78. A fourth wait follows the last bite, so firing returns at frame 104. At 64 frames a
// second 0.4 s is 25.6 frames, and each wait rounds up by itself, which is why the total is 4
// times 26 and not 1.6 s in frames.
TEST_F(EnemyTest, TheBiteHoldsFireForOnePointSixSecondsAndDealsFourHundredInFourBites) {
    playerSide();
    Enemy& biter = creature();
    frames(1);
    const float before = playerHp_->currentHp;
    biter.bit();
    EXPECT_FALSE(input_->canattack);
    EXPECT_EQ(before - playerHp_->currentHp, 100);
    for (int bite = 2; bite <= 4; ++bite) {
        frames(kBiteFrames);
        EXPECT_EQ(before - playerHp_->currentHp, 100 * bite) << "bite " << bite;
    }
    // This stops at frame 103, one short of the end, so the two checks pin the return of firing to
    // a single frame.
    frames(kBiteFrames - 1);
    EXPECT_FALSE(input_->canattack);
    frames(1);
    EXPECT_TRUE(input_->canattack);
    EXPECT_EQ(before - playerHp_->currentHp, 400);
}

// However the bite ends, firing comes back once the last bite under way is over; a disabled
// component's bite goes on.
TEST_F(EnemyTest, FiringComesBackWhenTheBitersObjectGoesMidBiteAndAfterTheLastOfOverlappingBites) {
    enum class End { Destroyed, Deactivated, Disabled, Overlapped };
    for (const End end : {End::Destroyed, End::Deactivated, End::Disabled, End::Overlapped}) {
        freshWorld();
        playerSide();
        Enemy& biter = creature();
        Enemy& other = creature("Other");
        frames(1);
        const float before = playerHp_->currentHp;
        biter.bit();
        // Frame 40 lies between the second bite at 26 and the third at 52, so 200 has been dealt.
        // Destroying or deactivating the object must leave it at that.
        frames(40);  // two bites in
        SCOPED_TRACE(static_cast<int>(end));
        switch (end) {
        case End::Destroyed:
            engine::destroy(biter.object());
            frames(1);
            EXPECT_TRUE(input_->canattack);
            EXPECT_EQ(before - playerHp_->currentHp, 200);
            break;
        case End::Deactivated:
            biter.object().setActive(false);
            frames(1);
            EXPECT_TRUE(input_->canattack);
            EXPECT_EQ(before - playerHp_->currentHp, 200);
            break;
        case End::Disabled:
            biter.setEnabled(false);
            // Now at frame 80, just past the fourth bite at 78 but before the hold ends at 104;
            // the 30 frames after this go to 110.
            frames(40);
            EXPECT_FALSE(input_->canattack);
            EXPECT_EQ(before - playerHp_->currentHp, 400);
            frames(30);
            EXPECT_TRUE(input_->canattack);
            break;
        case End::Overlapped:
            other.bit();
            // Brings the first bite to its end at frame 104. The other began at frame 40 and ends
            // at 144, exactly the 40 frames run next, so the first ending must not release the
            // hold of the second. Two full bites deal 800.
            frames(4 * kBiteFrames - 40);  // the first bite is over
            EXPECT_FALSE(input_->canattack);
            frames(40);
            EXPECT_TRUE(input_->canattack);
            EXPECT_EQ(before - playerHp_->currentHp, 800);
            break;
        }
    }
}

// The position along the leap is the share of one second that has passed: 32 frames give the
// middle between start and leap point. The agent and the body collider are off for the whole
// flight, and reaching the leap point clears jumpStart without turning them back on.
TEST_F(EnemyTest, ALeapFollowsItsShareOfASecondAndEndsNearTheLeapPoint) {
    playerSide();
    Enemy& leaper = creature("Zombie", {0, 0, 4});
    frames(1);
    const engine::Vec3 from = leaper.transform().position();
    const engine::Vec3 to = jumpPos5_->transform().position();
    leaper.startJump();
    EXPECT_FALSE(leaper.nav->enabled());
    EXPECT_FALSE(leaper.Ccollider->enabled());
    frames(32);
    EXPECT_TRUE(engine::near(leaper.transform().position(), engine::lerp(from, to, 0.5f), 1e-3f));
    EXPECT_TRUE(leaper.jumpStart);
    frames(32);
    EXPECT_FALSE(leaper.jumpStart);  // within 0.5 m of the leap point
    EXPECT_FALSE(leaper.nav->enabled());  // until its stop event

    // The way back leads to lastPos, set here to the starting place. JumpBack(0) begins it and
    // JumpBack(1) ends it. After 16 frames a quarter of the way is done; the end call then stops
    // it early, restores agent and collider and puts the timer back to 0 for the next leap.
    leaper.lastPos = from;
    leaper.JumpBack(0);
    EXPECT_TRUE(leaper.jumpback);
    EXPECT_FALSE(leaper.nav->enabled());
    frames(16);
    EXPECT_TRUE(engine::near(leaper.transform().position(), engine::lerp(to, from, 0.25f), 1e-3f));
    leaper.JumpBack(1);
    EXPECT_FALSE(leaper.jumpback);
    EXPECT_TRUE(leaper.nav->enabled());
    EXPECT_TRUE(leaper.Ccollider->enabled());
    EXPECT_EQ(leaper.time, 0.0f);
}

// A crate in front or behind the probe moves the big leap's landing; boxed in, it lands where it stands.
TEST_F(EnemyTest, TheBigLeapLandsAheadOfTheProbeElseBehindItElseWhereTheCreatureStands) {
    struct Case {
        bool wallAhead;
        bool wallBehind;
        engine::Vec3 landing;
    };
    // The probe stands at (0, 1, 0). The free landing ahead is 0.9 m away and the one behind 1.2
    // m. The front is tried first, so a crate behind changes nothing by itself. With both sides
    // blocked the result is the creature's own position, (3, 0, 3), and not the probe's.
    const Case cases[] = {{false, false, {0, 1, 0.9f}}, {false, true, {0, 1, 0.9f}}, {true, false, {0, 1, -1.2f}},
                          {true, true, {3, 0, 3}}};
    for (const Case& c : cases) {
        freshWorld();
        playerSide({0, 0, -10});
        Enemy& hammer = creature("Big Mutant", {3, 0, 3});
        engine::SceneObject& probe = engine::createObject("CamearPoint");
        probe.transform().setPosition({0, 1, 0});
        hammer.CamearPoint = &probe.transform();
        // The crates are 0.2 m thick. The one centred at 1.0 spans 0.9 to 1.1 and the one at -1.3
        // spans -1.4 to -1.2, so each has its near face at the landing it blocks. They go on the
        // "Cover" layer, and the rig stands at z = -10, away from both.
        const auto crate = [](float z) {
            engine::SceneObject& box = engine::createObject("Crate");
            box.setLayer(*engine::Layers::find("Cover"));
            box.transform().setPosition({0, 1, z});
            box.addComponent<engine::BoxCollider>().size = {1, 1, 0.2f};
        };
        if (c.wallAhead) crate(1.0f);
        if (c.wallBehind) crate(-1.3f);
        frames(1);
        SCOPED_TRACE(testing::Message() << "ahead " << c.wallAhead << " behind " << c.wallBehind);
        EXPECT_TRUE(engine::near(hammer.RetPoint(), c.landing, 1e-4f));
    }
}

// Only creatures whose component runs take themselves away: a dead one (its component disabled)
// stays, and so does the doctor.
TEST_F(EnemyTest, OnceTheGameIsWonEveryRunningCreatureButTheDoctorIsGoneInTheNextFrame) {
    playerSide();
    creature();
    Enemy& boss = creature("Boss");
    boss.isBoss = true;
    Enemy& doctor = creature("Doctor_Rig");
    Enemy& dead = creature("Dead");
    frames(1);
    // Disabled before the win is announced, so no frame runs in which this creature could still
    // react to it.
    dead.setEnabled(false);
    Enter::isOverGame = true;
    frames(2);
    EXPECT_EQ(engine::findObject("Zombie"), nullptr);
    EXPECT_EQ(engine::findObject("Boss"), nullptr);
    EXPECT_EQ(engine::findObject("Doctor_Rig"), &doctor.object());
    EXPECT_EQ(engine::findObject("Dead"), &dead.object());
}

TEST_F(EnemyTest, TheRoarWeightsTheHeadConstraintsByItsCurveUntilNineTenthsOfThePass) {
    playerSide();
    GameManager& data = engine::createObject("GameManager").addComponent<GameManager>();
    // With slope 1 from (0, 0) to (1, 1) the curve returns its input, so the expected weight is
    // simply the normalized time.
    data.AniCROARING = engine::AnimationCurve({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}});  // the time itself
    Enemy& roarer = creature();
    std::vector<engine::RotationConstraint*> constraints;
    for (int i = 0; i < 2; ++i) {
        engine::SceneObject& neck = engine::createObject("Neck" + std::to_string(i));
        neck.transform().setParent(&roarer.transform(), false);
        constraints.push_back(&neck.addComponent<engine::RotationConstraint>());
        roarer.r.push_back(constraints.back());
    }
    frames(1);
    // A name that matches no curve starts nothing, and the weights stay at 0.
    roarer.StratRoar("NoSuchCurve");
    frames(8);
    EXPECT_EQ(constraints[0]->weight, 0.0f);

    roarer.myAnim->play("Idle", 0, 0.5f);
    frames(1);
    roarer.StratRoar("AniCROARING");
    EXPECT_NEAR(constraints[0]->weight, roarer.myAnim->currentState(0).normalizedTime, 1e-4f);
    frames(1);
    EXPECT_GT(constraints[1]->weight, 0.4f);
    bool weighted = true;
    // Starting near 0.5, these 40 frames carry the pass to about 1.16, well beyond the 0.9 at
    // which the routine ends. The check begins two frames after 0.9, at about 0.93, to leave room
    // for the routine to write its last weight. The flag keeps a failure from any frame.
    for (int frame = 0; frame < 40; ++frame) {
        frames(1);
        const float passed = roarer.myAnim->currentState(0).normalizedTime;
        if (passed >= 0.9f + 2 * kFrame) weighted = weighted && constraints[0]->weight == 0.0f;
    }
    EXPECT_TRUE(weighted);  // the routine has ended with every weight at 0
    EXPECT_EQ(constraints[1]->weight, 0.0f);
}

// The five seconds count down only while the creature hangs on the leap point: 64 frames without a
// parent leave the timer at 5. After onCatch() the state is still "Idle" at frame 319 and changes
// to "JumpBack" at frame 320, when the timer is also set back to 5 for the next grab.
TEST_F(EnemyTest, TheGrabbingCreatureLetsGoAfterFiveSecondsOnThePlayer) {
    playerSide();
    Enemy& grabber = creature("FemMutant_NoHair");
    frames(1);
    frames(64);
    EXPECT_EQ(grabber.TimeJume, 5.0f);  // without a parent it is held
    grabber.onCatch();
    EXPECT_EQ(grabber.transform().parent(), &jumpPos5_->transform());
    frames(5 * 64 - 1);
    EXPECT_EQ(grabber.myAnim->currentState(0).name(), "Idle");
    frames(1);
    EXPECT_EQ(grabber.myAnim->currentState(0).name(), "JumpBack");
    EXPECT_EQ(grabber.TimeJume, 5.0f);
    EXPECT_TRUE(engine::near(grabber.transform().localPosition(), engine::Vec3::zero(), 1e-5f));  // held on while caught
}

TEST_F(EnemyTest, RunningBackwardsAtHalfSpeedEndsWithTheDelayedReset) {
    playerSide();
    Enemy& striker = creature();
    frames(1);
    // Starting half way leaves something to run back through: at speed -0.5 the half second
    // already played takes about one second, the 64 frames waited below.
    striker.myAnim->play("Idle", 0, 0.5f);
    frames(1);
    striker.resetAttack();
    EXPECT_EQ(striker.myAnim->getFloat("MultiplierSpeed"), -0.5f);
    frames(64);
    EXPECT_EQ(striker.myAnim->getFloat("MultiplierSpeed"), 1.0f);
}

TEST_F(EnemyTest, SoundsFromEmptyListsPlayNothing) {
    playerSide();
    Enemy& quiet = creature();
    quiet.attack.clear();
    frames(1);
    // Repeated so that a choice depending on chance meets the empty lists many times. The attack
    // list is cleared above because creature() puts a clip in it.
    for (int i = 0; i < 50; ++i) {
        quiet.AttackSound();
        quiet.BreathSound();
        quiet.DeathSound();
    }
    const float before = playerHp_->currentHp;
    quiet.bit();  // bites without a sound
    EXPECT_EQ(before - playerHp_->currentHp, 100);
    // A count of zero or less has nothing to choose from and gives false.
    EXPECT_FALSE(quiet.Random(0));
    EXPECT_FALSE(quiet.Random(-3));
}
