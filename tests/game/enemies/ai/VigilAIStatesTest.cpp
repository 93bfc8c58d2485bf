/*
 * Checks how a VigilAI creature moves between its states and what each move switches on, calls off
 * or leaves alone: behaviour slots, targets, move orders, animation, sound and hits. The tests
 * mostly call the AI's methods directly and read its fields straight afterwards, running frames
 * only where the result comes from the update. A creature needs one frame to set itself up, so
 * most tests begin with a started one. The two tests that compare separate creatures row by row
 * rebuild the world and the floor for each row, while the others carry one creature through a
 * sequence in which each step relies on the one before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/data/AudioClip.h"
#include "engine/physics/BoxCollider.h"
#include "tests/game/enemies/ai/AICreatures.h"

using aitest::Creature;
using aitest::TestBehaviour;
using State = VigilAI::State;

namespace {

class VigilAIStatesTest : public aitest::AITest {
protected:
    void SetUp() override {
        AITest::SetUp();
        navtest::squareFloor();
    }

    // Repeats the order of SetUp, first the restart and then the floor, so a table row begins as a
    // test of its own does.
    static void fresh() {
        restart();
        navtest::squareFloor();
    }

    // The frame run here is the one in which the AI does its start-up work. A test that has to
    // change a field before that calls creature() itself and runs the frame later.
    Creature started(const aitest::CreatureSetup& setup = {}) {
        Creature c = creature(setup);
        frames(1);
        return c;
    }

    // Joins the labels of the enabled slots in slot order, so two at once would read
    // "normal+alert" and fail a comparison with a single label. That is how one string comparison
    // proves both that the right slot is on and that the others are off. No slot on gives the
    // empty string. The slot pointers are followed unchecked, so the callers ask for a creature
    // with everySlot.
    static std::string enabledSlots(const Creature& c) {
        std::string labels;
        for (const TestBehaviour* slot : c.slots) {
            if (slot->enabled()) labels += (labels.empty() ? "" : "+") + slot->label;
        }
        return labels;
    }
};

// The rows also fix which mode wins: companion mode beats cover shooting in normal and alert, but
// has no say in attack, and returning to alert uses the slots of attack.
TEST_F(VigilAIStatesTest, EachStateSwitchesOnExactlyTheBehaviourOfItsSlot) {
    struct Case {
        State state;
        bool coverShooterMode;
        bool companionMode;
        const char* enabled;
    };
    const Case cases[] = {
        {State::normal, false, false, "normal"},         {State::normal, true, true, "companion"},
        {State::alert, false, false, "alert"},           {State::alert, false, true, "companion"},
        {State::attack, false, false, "attack"},         {State::attack, true, false, "coverShooter"},
        {State::attack, false, true, "attack"},          {State::returningToAlert, false, false, "attack"},
        {State::returningToAlert, true, true, "coverShooter"}, {State::goingToCover, true, true, "goingToCover"},
        {State::surprised, false, false, "surprised"},   {State::distracted, false, true, "distracted"},
        {State::hit, true, false, "hit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(VigilAI::StateName(c.state)) + (c.coverShooterMode ? " cover" : "") +
                     (c.companionMode ? " companion" : ""));
        fresh();
        const Creature creature = started({.everySlot = true});
        // Setting the state the creature is already in does nothing, so the rows for normal would
        // otherwise test no switch at all. In the row for surprised this line is the real switch
        // and the later call is the repeat.
        creature.ai->SetState(State::surprised);  // away from the start state first
        // Both modes are set before the switch, because the slot is checked right after SetState,
        // before a frame could correct the choice.
        creature.ai->coverShooterMode = c.coverShooterMode;
        creature.ai->companionMode = c.companionMode;
        creature.ai->SetState(c.state);
        EXPECT_EQ(enabledSlots(creature), c.enabled);
        frames(1);
        EXPECT_EQ(enabledSlots(creature), c.enabled) << "the frame's check keeps it";
    }
}

TEST_F(VigilAIStatesTest, DeathSpareStatesAndAlertTagsSwitchOnNoSlot) {
    Creature c = started({.everySlot = true});
    TestBehaviour& alarm = c.object->addComponent<TestBehaviour>();
    // Switched off by hand, so that finding it enabled below can only come from entering the
    // state.
    alarm.setEnabled(false);
    c.ai->vision.alertTags = {{.alertTag = "Alarm", .behaviourScript = &alarm}};

    // The name selects the entry of alertTags whose script is enabled, so it has to be in place
    // before the state is entered.
    c.ai->sawAlertTagName = "Alarm";
    c.ai->SetState(State::sawAlertTag);
    EXPECT_EQ(enabledSlots(c), "");
    EXPECT_TRUE(alarm.enabled());

    c.ai->SetState(State::alert);
    EXPECT_FALSE(alarm.enabled());
    c.ai->sawAlertTagName = "Nothing";
    c.ai->SetState(State::sawAlertTag);
    EXPECT_FALSE(alarm.enabled()) << "a name without an entry enables nothing";

    c.ai->SetState(State::alert);
    c.ai->SetSpareState("JumpEnd", 0, -1);
    EXPECT_EQ(c.ai->state, State::spareState);
    EXPECT_EQ(enabledSlots(c), "");

    // Normal has its slot on, so the empty result after Death shows that dying switched it off.
    c.ai->ChangeState("normal");
    c.ai->Death();
    EXPECT_EQ(c.ai->state, State::death);
    EXPECT_EQ(enabledSlots(c), "");
    EXPECT_FALSE(c.ai->enabled());
    EXPECT_FALSE(c.agent->enabled());
}

// The entered counter tells a fresh entry from a slot that merely stayed on, which enabled() alone
// cannot show.
TEST_F(VigilAIStatesTest, TheSameStateTwiceEntersOnceAndASwitchOffAndOnEntersAgain) {
    Creature c = started();
    EXPECT_EQ(c.normal->entered, 1);
    c.ai->SetState(State::normal);
    frames(3);
    EXPECT_EQ(c.normal->entered, 1);

    c.ai->setEnabled(false);
    EXPECT_FALSE(c.normal->enabled());
    c.ai->setEnabled(true);
    EXPECT_FALSE(c.normal->enabled()) << "not before the next frame";
    frames(1);
    EXPECT_TRUE(c.normal->enabled());
    EXPECT_EQ(c.normal->entered, 2);

    // Emptied first, so the message found below must come from the call that follows.
    engine::log().clear();
    // No state has the value 11: the call is logged and the current state stays as it was.
    c.ai->SetState(static_cast<State>(11));
    EXPECT_EQ(c.ai->state, State::normal);
    EXPECT_TRUE(engine::log().contains("Trying to set state to a value that is not defined."));
}

// The pending DestroyMe call is the measure here: it is cancelled when the creature was dead, even
// if the text names no state, and left running when the creature was alive.
TEST_F(VigilAIStatesTest, ChangeStateRevivesAndSwitchesByName) {
    struct Case {
        const char* what;
        State before;
        const char* text;
        State after;
        bool destructionCancelled;
    };
    const Case cases[] = {
        {"alert while in alert only switches it on again", State::alert, "alert", State::alert, false},
        {"any other text on a dead creature only revives it", State::death, "JumpBack", State::death, true},
        {"normal from death", State::death, "normal", State::normal, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        Creature creature = started();
        // Must be set before Death, which then schedules the DestroyMe call that the assertion
        // below requires.
        creature.ai->destroyOnDeath = true;
        if (c.before == State::death) {
            creature.ai->Death();
        } else {
            creature.ai->SetState(c.before);
            // A living creature has no such call, so one is planted, and both components are
            // switched off by hand to give ChangeState something to restore.
            creature.ai->callLater("DestroyMe", 5.0f);
            creature.ai->setEnabled(false);
            creature.agent->setEnabled(false);
        }
        ASSERT_TRUE(creature.ai->hasPendingCall("DestroyMe"));
        creature.ai->ChangeState(c.text);
        EXPECT_TRUE(creature.ai->enabled());
        EXPECT_TRUE(creature.agent->enabled());
        EXPECT_TRUE(creature.ai->offMeshJumpFinished());
        EXPECT_EQ(creature.ai->state, c.after);
        EXPECT_EQ(!creature.ai->hasPendingCall("DestroyMe"), c.destructionCancelled);
    }
}

TEST_F(VigilAIStatesTest, ATargetIsTakenWhereItCanBeReachedAndIgnoredByState) {
    Creature c = started();
    engine::SceneObject& near = engine::createObject("Target");
    near.transform().setPosition({3, 0, 3});
    c.ai->friendly = true;
    c.ai->SetEnemy(&near, true, false);
    EXPECT_FALSE(c.ai->friendly) << "a given target clears friendly";
    EXPECT_EQ(c.ai->state, State::attack);
    EXPECT_TRUE(engine::near(c.ai->checkEnemyPosition, {3, 0, 3}));

    // Off the mesh but near it: the nearest mesh point within twice the agent's height.
    engine::SceneObject& aside = engine::createObject("Aside");
    // The floor ends at x = 10, so this point is one metre outside it and the position taken must
    // lie just inside the edge.
    aside.transform().setPosition({11, 0, 0});
    c.ai->SetEnemy(&aside, false, false);
    EXPECT_LT(c.ai->checkEnemyPosition.x, 10.0f);
    EXPECT_GT(c.ai->checkEnemyPosition.x, 9.0f);

    // Nowhere near the mesh: the creature turns alert instead.
    engine::SceneObject& far = engine::createObject("Far");
    // Thirty metres past the edge no mesh point is close enough, so the attack begun above ends in
    // alert.
    far.transform().setPosition({40, 0, 0});
    c.ai->SetEnemy(&far, true, false);
    EXPECT_EQ(c.ai->state, State::alert);

    struct Case {
        State before;
        State after;
    };
    // The rows share one creature, so each sets its own state, target and attack flag first.
    // Surprised and hit survive the call, the other states end in alert, and the target is cleared
    // in every row.
    for (const Case& ignore : {Case{State::normal, State::alert}, Case{State::alert, State::alert},
                               Case{State::surprised, State::surprised}, Case{State::hit, State::hit},
                               Case{State::attack, State::alert}, Case{State::distracted, State::alert}}) {
        SCOPED_TRACE(VigilAI::StateName(ignore.before));
        c.ai->SetState(ignore.before);
        c.ai->enemyToAttack = &near;
        c.ai->isAttacking = true;
        c.ai->IgnoreEnemy(nullptr);
        EXPECT_EQ(c.ai->state, ignore.after);
        EXPECT_FALSE(c.ai->enemyToAttack);
        EXPECT_FALSE(c.ai->isAttacking);
    }

    c.ai->enemyToAttack = &near;
    // The reference near is dead after this. The AI's own handle has to notice the destruction
    // instead of keeping a stale pointer.
    engine::destroy(near);
    frames(1);
    EXPECT_FALSE(c.ai->enemyToAttack) << "a destroyed target reads as none";
}

// The refusals depend on the order of the calls: the friend is passed while no target is held, and
// the last call meets the held one. Companion mode is still on then, but refuses only the friend
// itself.
TEST_F(VigilAIStatesTest, SetTargetRefusesWithItsThreeMessages) {
    Creature c = started();
    engine::SceneObject& friendObject = engine::createObject("Friend");
    engine::SceneObject& held = engine::createObject("Held");
    engine::SceneObject& other = engine::createObject("Other");
    c.ai->companionMode = true;
    c.ai->companionTo = &friendObject.transform();
    c.ai->SetTarget(nullptr, false, false);
    c.ai->SetTarget(&friendObject, false, false);
    c.ai->enemyToAttack = &held;
    c.ai->SetTarget(&other, false, false);
    EXPECT_TRUE(engine::log().contains("There is no passed enemy."));
    EXPECT_TRUE(engine::log().contains(
        "You can't SetTarget() on the companion. Companion Mode needs to be turned off first."));
    EXPECT_TRUE(engine::log().contains("Can't call SetTarget() when there's already a target chosen by the AI."));
    EXPECT_EQ(c.ai->state, State::normal);
}

TEST_F(VigilAIStatesTest, AMoveToALocationIsTakenOnlyCalmAndStepsThePatrolBackOnce) {
    Creature c = started();
    // With a fixed order the index counts up from -1, so two steps lead to 1.
    c.ai->waypoints.randomize = false;
    c.ai->waypoints.waypoints = {{1, 0, 1}, {2, 0, 2}, {3, 0, 3}};
    c.ai->NextWayPoint();
    c.ai->NextWayPoint();
    ASSERT_EQ(c.ai->waypointIndex, 1);
    c.ai->MoveToLocation({4, 0.5f, 4}, false);
    EXPECT_TRUE(c.ai->movedToLocation);
    EXPECT_TRUE(c.ai->stayAlertUntilPos);
    // Stepping back from 1 to 0 makes the interrupted waypoint the next one again. A second order
    // on the way must not step back too, or a waypoint would be walked twice.
    EXPECT_EQ(c.ai->waypointIndex, 0);
    c.ai->MoveToLocation({5, 0, 5}, false);
    EXPECT_EQ(c.ai->waypointIndex, 0) << "not again before the point is reached";
    EXPECT_NEAR(c.ai->endDestination.x, 5.0f, 1e-4f);

    c.ai->SetState(State::attack);
    // The order is dropped by the update, not by SetState, so a frame has to pass.
    frames(1);
    EXPECT_FALSE(c.ai->movedToLocation) << "states above alert drop the order";
    EXPECT_FALSE(c.ai->stayAlertUntilPos);
    c.ai->MoveToLocation({6, 0, 6}, false);
    EXPECT_FALSE(c.ai->movedToLocation);
    EXPECT_NEAR(c.ai->endDestination.x, 5.0f, 1e-4f);
}

TEST_F(VigilAIStatesTest, ARandomMoveWithoutAMeshPointNearIsDroppedInsteadOfGoingToTheOrigin) {
    Creature c = started();
    // A marker value: if it is still there after the refused move, the destination was not
    // touched.
    c.ai->endDestination = {1, 0, 1};
    c.ai->MoveToLocation({40, 0, 40}, true);
    EXPECT_FALSE(c.ai->movedToLocation) << "never sent to the world's origin";
    EXPECT_TRUE(engine::near(c.ai->endDestination, {1, 0, 1}));

    c.ai->MoveToLocation({0, 0, 0}, true);
    EXPECT_TRUE(c.ai->movedToLocation) << "mesh points near the origin are points like any other";
    // The point is random, so only its horizontal distance is bounded, here to 3.6 m plus a small
    // tolerance.
    EXPECT_LT(std::hypot(c.ai->endDestination.x, c.ai->endDestination.z), 2.0f * 1.8f + 1e-3f);
}

TEST_F(VigilAIStatesTest, StartingSetsUpTheAgentAndTheCollider) {
    // Created without a frame, so the fields below are changed before the AI starts. The non-zero
    // speed makes the zero expected later a result of starting.
    Creature c = creature({});
    c.ai->groundLayers = 0;
    c.ai->coverShooterMode = true;
    c.agent->setSpeed(3.5f);
    frames(1);
    EXPECT_EQ(c.ai->groundLayers, -1) << "an empty mask becomes every layer";
    EXPECT_TRUE(c.object->getComponent<engine::CapsuleCollider>()->isTrigger);
    EXPECT_EQ(c.agent->speed(), 0.0f);
    EXPECT_EQ(c.agent->stoppingDistance(), 0.0f);
    EXPECT_EQ(c.agent->avoidanceQuality, 1);
    EXPECT_EQ(engine::navigation().avoidancePredictionTime(), 0.5f);
    EXPECT_TRUE(engine::near(c.ai->StartPosition, {0, 0, 0}, 0.2f));
    EXPECT_EQ(c.ai->waypointIndex, -1);
    EXPECT_EQ(c.spare->vigil.get(), c.ai);
}

TEST_F(VigilAIStatesTest, TheAnimationManagerNeverRestartsWhatItPlaysLast) {
    Creature c = started();
    VigilAISpace::AnimationManager& manager = *c.ai->animManager;
    manager.Play("Walk", 0.0f);
    EXPECT_EQ(manager.currentState, "Walk");
    // Lets the clip advance, so that a restart would show as a time smaller than the one noted.
    frames(10);
    const float played = c.animator->currentState(0).normalizedTime;
    manager.Play("Walk", 0.0f);
    frames(1);
    EXPECT_GT(c.animator->currentState(0).normalizedTime, played) << "asking again does not restart it";

    manager.Play("Run", 0.0f, true);
    EXPECT_EQ(playing(*c.animator), "Run");
    EXPECT_EQ(manager.currentState, "") << "with overplay the next call plays it again";
    manager.Play("Nowhere", 0.0f);
    EXPECT_TRUE(c.animator->enabled());
    EXPECT_EQ(manager.currentState, "") << "a name the controller does not have changes nothing";
    manager.Play("Walk", 0.0f);
    // The empty name leaves currentState at "Walk", and playing another name afterwards switches
    // the controller on again.
    manager.Play("", 0.0f);
    EXPECT_FALSE(c.animator->enabled()) << "the empty name switches the controller off";
    EXPECT_EQ(manager.currentState, "Walk");
    manager.Play("Run", 0.0f);
    EXPECT_TRUE(c.animator->enabled());
    EXPECT_EQ(playing(*c.animator), "Run");
}

TEST_F(VigilAIStatesTest, ASoundAlreadyPlayingIsNotRestarted) {
    Creature c = started();
    const auto clip = std::make_unique<engine::AudioClip>("Bark", 2.0f);
    EXPECT_FALSE(c.ai->PlayAudio(nullptr));
    EXPECT_TRUE(c.ai->PlayAudio(clip.get()));
    // Sixteen frames are a quarter of a second at 64 frames a second, well inside the two-second
    // clip.
    frames(16);
    const float at = c.ai->agentAudio->time();
    EXPECT_TRUE(c.ai->PlayAudio(clip.get()));
    // No frame passes between the two readings, so they must be exactly equal. A restart would
    // have set the time back to the beginning.
    EXPECT_EQ(c.ai->agentAudio->time(), at);
}

TEST_F(VigilAIStatesTest, AHitRegistersAndTheCooldownLetsOnlyThreeThrough) {
    Creature c = started();
    c.ai->useHitCooldown = true;
    int reactions = 0;
    for (int hit = 0; hit < 4; ++hit) {
        // Back to normal before each hit, so the state afterwards tells whether this one caused a
        // reaction. The sum runs 1, 2, 3 and stays at 3.
        c.ai->SetState(State::normal);
        c.ai->Hit();
        reactions += c.ai->state == State::hit;
    }
    EXPECT_EQ(reactions, 3) << "the fourth within the cooldown is ignored";
    EXPECT_TRUE(c.ai->hitProps.hitRegister);
    // 321 frames, one more than five seconds at 64 frames a second.
    frames(5 * 64 + 1);
    c.ai->SetState(State::normal);
    c.ai->Hit();
    EXPECT_EQ(c.ai->state, State::hit) << "five seconds without a hit restore them";
}

}  // namespace
