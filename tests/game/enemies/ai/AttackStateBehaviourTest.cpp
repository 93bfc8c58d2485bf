/*
 * Runs a creature with the melee behaviour through simulated frames on a floor and checks how it
 * chases, stands off, strikes, backs off, strafes, searches and gives up. Each test calls
 * fighter() first, which builds the creature, stores it in creature_ and hands back the behaviour.
 * The test then adjusts settings, places a hostile target and steps time with frames(), where 64
 * frames make one second. Results are read from the behaviour's own flags and from the state of
 * the AI that owns the slot.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "game/enemies/ai/AlertStateBehaviour.h"
#include "game/enemies/ai/AttackStateBehaviour.h"
#include "game/enemies/ai/VigilAIEnemyManager.h"
#include "tests/game/enemies/ai/AICreatures.h"

namespace {

using namespace aitest;
using VigilAISpace::AttackStateBehaviour;

class AttackStateBehaviourTest : public AIOnAFloorTest {
protected:
    // A creature at the origin fighting with the melee behaviour, seeing what is tagged "Player".
    AttackStateBehaviour& fighter() {
        creature_ = creature({.at = {0, 0, 0}});
        creature_.object->addComponent<VigilAISpace::AlertStateBehaviour>().setEnabled(false);  // lends its walk
        AttackStateBehaviour& melee = creature_.object->addComponent<AttackStateBehaviour>();
        // Added switched off, because the AI is expected to enable it on entering the attack
        // state; the first test checks that.
        melee.setEnabled(false);
        melee.moveSpeed = 3.0f;
        melee.turnSpeed = 8.0f;
        melee.idleAnim = "Idle";
        melee.moveAnim = "Run";
        melee.distanceFromEnemy = 3.0f;
        melee.attackDistance = 1.0f;
        // Half a second of attack is 32 frames, which the strike timing in the first test counts
        // on.
        melee.attacks = {{.attackAnim = "", .attackDuration = 0.5f, .animT = 0.1f}};
        melee.returnPatrolTime = 2.0f;
        melee.returnPatrolAnim = "Idle";
        creature_.ai->attackStateBehaviour = &melee;
        seesPlayers(*creature_.ai);
        return melee;
    }
    // The straight distance from the creature to the target on the floor.
    float apart(const engine::SceneObject& target) const {
        // Height is dropped because targets are placed at y 1 and the creature at y 0. A target
        // 2.5 away on the floor would otherwise measure about 2.7.
        engine::Vec3 d = target.transform().position() - creature_.object->transform().position();
        d.y = 0.0f;
        return engine::length(d);
    }

    // Filled by fighter(); apart() reads its object, so fighter() has to run first.
    Creature creature_;
};

}  // namespace

TEST_F(AttackStateBehaviourTest, ACreatureChasesStandsOffAndOnItsTurnClosesInAndStrikes) {
    AttackStateBehaviour& melee = fighter();
    engine::SceneObject& target = hostileAt({0, 1, 8});  // well within the floor's mesh
    target.addComponent<VigilAISpace::VigilAIEnemyManager>().callEnemies = false;  // turns given by hand
    frames(2);
    ASSERT_EQ(creature_.ai->state, VigilAI::State::attack);
    EXPECT_TRUE(melee.enabled());
    // One second at speed 3 covers about 3 of the 8 units, so a gap under 6 shows real progress
    // while the stand-off is still ahead.
    frames(64);
    EXPECT_LT(apart(target), 6.0f);  // on its way
    EXPECT_FALSE(melee.idle);
    frames(4 * 64);
    EXPECT_TRUE(melee.idle);  // standing off
    // The band lies around distanceFromEnemy, 3. The lower bound of 2 shows that the creature does
    // not close in to attackDistance before it is given a turn.
    EXPECT_LE(apart(target), 3.2f);
    EXPECT_GT(apart(target), 2.0f);

    target.getComponent<VigilAISpace::VigilAIEnemyManager>()->callEnemies = true;
    creature_.ai->Attack();
    int framesToStrike = 0;
    // The cap of three seconds makes a creature that doesn't strike fail the assertion below
    // instead of looping for ever.
    while (!melee.startAttackTimer && framesToStrike < 3 * 64) {
        frames(1);
        ++framesToStrike;
    }
    ASSERT_TRUE(melee.startAttackTimer);
    // attackDistance is 1; the other 0.3 is tolerance.
    EXPECT_LE(apart(target), 1.3f);
    EXPECT_EQ(melee.chosenAttackIndex, 0);
    // The attack lasts 32 frames, so it is sampled at 31, still running, and at 33, over. The
    // exact last frame is left open.
    frames(31);
    EXPECT_TRUE(creature_.ai->isAttacking);
    frames(2);
    EXPECT_FALSE(creature_.ai->isAttacking);  // half a second of attack
    EXPECT_FALSE(melee.startAttackTimer);
}

// The stand-off distance squared is compared with the squared distance plus the plain distance
// and 2: with a stand-off distance of 5, a standing creature chases only beyond 32 squared.
TEST_F(AttackStateBehaviourTest, AStandingCreatureStartsChasingOnlyBeyondItsStandOffDistanceAndMore) {
    struct Case {
        float distance;
        bool chases;
    };
    // With a stand-off of 5 the limit is 25 + 5 + 2 = 32. A gap of 5.5 squares to 30.25 and leaves
    // the creature standing; 5.8 squares to 33.64 and starts the chase.
    for (const Case c : {Case{5.5f, false}, Case{5.8f, true}}) {
        fresh();
        AttackStateBehaviour& melee = fighter();
        melee.distanceFromEnemy = 5.0f;
        // 4.5 is inside the stand-off distance, so the creature comes to rest without having to
        // approach.
        engine::SceneObject& target = hostileAt({0, 1, 4.5f});
        frames(64);
        ASSERT_TRUE(melee.idle);
        // Placed relative to where the creature now stands, so the tested gap holds even if it has
        // moved along z.
        target.transform().setPosition({0, 1, creature_.object->transform().position().z + c.distance});
        // In 8 frames a chaser at speed 3 covers less than 0.4, so from 5.8 it is still beyond 5
        // when idle is read.
        frames(8);
        SCOPED_TRACE(c.distance);
        EXPECT_EQ(!melee.idle, c.chases);
    }
}

TEST_F(AttackStateBehaviourTest, AnEmptyAttackListNeverStrikesAndClearsTheTurn) {
    AttackStateBehaviour& melee = fighter();
    melee.attacks.clear();
    hostileAt({0, 1, 2.5f});
    frames(64);
    creature_.ai->Attack();
    // Two seconds are ample to cover the distance from 2.5 to the attack distance at speed 3, so a
    // missing strike is not for want of time.
    frames(2 * 64);
    EXPECT_FALSE(melee.startAttackTimer);
    EXPECT_FALSE(creature_.ai->isAttacking);
}

TEST_F(AttackStateBehaviourTest, ALostTargetSendsTheCreatureBackToAlertAfterItsWait) {
    AttackStateBehaviour& melee = fighter();
    engine::SceneObject& target = hostileAt({0, 1, 2.5f});
    frames(64);
    ASSERT_EQ(creature_.ai->state, VigilAI::State::attack);
    engine::destroy(target);
    // returnPatrolTime takes 2 of these 4 seconds; the walk of at most 2.5 at speed 3 needs less
    // than one.
    frames(4 * 64);  // to where it was last seen, then the wait
    EXPECT_EQ(creature_.ai->state, VigilAI::State::alert);
    EXPECT_TRUE(melee.returnedToAlert);
}

TEST_F(AttackStateBehaviourTest, ALostTargetIsSearchedForAtPointsAroundBeforeTheReturnToAlert) {
    AttackStateBehaviour& melee = fighter();
    melee.searchLocationRadius = true;
    melee.timeToStartSearch = 1.0f;
    melee.searchPoints = 2;
    melee.searchPointAnim = "Idle";
    melee.pointWaitTime = 1.0f;
    melee.endSearchAnimTime = 1.5f;
    engine::SceneObject& target = hostileAt({0, 1, 2.5f});
    frames(64);
    engine::destroy(target);
    int framesToSearch = 0;
    // Waits for the search to begin, which follows the loss of the target by a delay, within a
    // limit of eight seconds.
    while (!melee.isSearching && framesToSearch < 8 * 64) {
        frames(1);
        ++framesToSearch;
    }
    ASSERT_TRUE(melee.isSearching);
    // Kept as a copy, so the checks below concern the first point whatever the search does next.
    const engine::Vec3 firstPoint = melee.searchLocation;
    EXPECT_FALSE(firstPoint == engine::Vec3::zero());
    EXPECT_TRUE(creature_.ai->IsPathReachable(firstPoint, false));
    int framesToAlert = 0;
    while (creature_.ai->state != VigilAI::State::alert && framesToAlert < 20 * 64) {
        frames(1);
        ++framesToAlert;
    }
    EXPECT_EQ(creature_.ai->state, VigilAI::State::alert);
    EXPECT_EQ(melee.searchIndex, 2);  // both points visited
    // pointWaitTime is one second, so two points take at least 128 frames before any walking
    // between them is counted.
    EXPECT_GT(framesToAlert, 2 * 64);  // two points of a second each at least
}

TEST_F(AttackStateBehaviourTest, ATargetTooCloseIsBackedOffFromForAtLeastOneAndAHalfSecondsFacingIt) {
    AttackStateBehaviour& melee = fighter();
    melee.moveBackwards = true;
    melee.moveBackwardsDistance = 2.0f;
    melee.moveBackwardsSpeed = 1.0f;
    engine::SceneObject& target = hostileAt({0, 1, 1.2f});
    frames(8);
    ASSERT_TRUE(melee.isMovingBackwards);
    const float before = apart(target);
    frames(64);
    // By now 72 frames, 1.125 s, have passed. At speed 1 the gap would grow from 1.2 to the limit
    // of 2 in about 0.8 s, so it is the minimum time that keeps the creature backing off here.
    EXPECT_TRUE(melee.isMovingBackwards);
    EXPECT_GT(apart(target), before + 0.3f);
    // A dot product above 0.9 means the creature faces within about 26 degrees of +z, where the
    // target stands.
    EXPECT_GT(engine::dot(creature_.object->transform().forward(), engine::Vec3{0, 0, 1}), 0.9f);  // still facing it
}

TEST_F(AttackStateBehaviourTest, AStandingCreatureStrafesToItsSideAfterItsPauseAndStopsAtItsEnd) {
    AttackStateBehaviour& melee = fighter();
    melee.strafe = true;
    melee.strafeDirection = AttackStateBehaviour::StrafeDirection::Right;
    // Both ranges have equal ends, which fixes the times: a pause of 32 frames, then a strafe of
    // 64. The checks at frames 16, 48 and 120 fall in the pause, in the strafe and after its end
    // near 96, before another pause of 32 could run out.
    melee.strafeTime = {1.0f, 1.0f};
    melee.strafeWaitTime = {0.5f, 0.5f};
    hostileAt({0, 1, 2.5f});
    frames(16);
    ASSERT_TRUE(melee.idle);
    EXPECT_TRUE(melee.isStrafeWait);
    EXPECT_FALSE(melee.isStrafing);
    frames(32);
    EXPECT_TRUE(melee.isStrafing);
    const float x = creature_.object->transform().position().x;
    frames(32);
    EXPECT_GT(creature_.object->transform().position().x, x + 0.3f);  // to its right
    frames(40);
    EXPECT_FALSE(melee.isStrafing);
}
