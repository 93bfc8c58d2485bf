#include <gtest/gtest.h>

#include <vector>

#include "game/enemies/ai/VigilAIEnemyManager.h"
#include "tests/game/enemies/ai/AICreatures.h"

namespace {

using namespace aitest;
using VigilAISpace::VigilAIEnemyManager;

class VigilAIEnemyManagerTest : public AIOnAFloorTest {
protected:
    // Creatures that see the target and hold it, scheduled on its attack scheduler.
    std::vector<Creature> scheduledOn(VigilAIEnemyManager& scheduler, int count) {
        std::vector<Creature> creatures;
        for (int i = 0; i < count; ++i) {
            Creature c = creature({.at = {static_cast<float>(2 * i - 2), 0, 0}, .everySlot = true});
            seesPlayers(*c.ai);
            creatures.push_back(c);
        }
        frames(2);
        for (const Creature& c : creatures) {
            EXPECT_EQ(c.ai->enemyToAttack.get(), &scheduler.object());
            scheduler.AddEnemy(*c.ai);
        }
        return creatures;
    }

    // The creature given the next turn, within the frames allowed; -1 when none is. The attack is
    // then over at once.
    static int nextTurn(const std::vector<Creature>& creatures, int mostFrames) {
        for (int frame = 0; frame < mostFrames; ++frame) {
            frames(1);
            for (size_t i = 0; i < creatures.size(); ++i) {
                if (!creatures[i].ai->isAttacking) continue;
                creatures[i].ai->isAttacking = false;
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

}  // namespace

TEST_F(VigilAIEnemyManagerTest, TurnsAlternateBetweenTwoCreaturesAndOneAloneGetsEveryTurn) {
    for (const int count : {2, 1}) {
        fresh();
        engine::SceneObject& target = hostileAt({0, 1, 6});
        VigilAIEnemyManager& scheduler = target.addComponent<VigilAIEnemyManager>();
        scheduler.attackTimer = 1.0f;
        const std::vector<Creature> creatures = scheduledOn(scheduler, count);
        SCOPED_TRACE(count);
        int last = nextTurn(creatures, 70);
        ASSERT_GE(last, 0);
        for (int turn = 0; turn < 6; ++turn) {
            const int next = nextTurn(creatures, 70);
            ASSERT_GE(next, 0) << "turn " << turn;
            EXPECT_EQ(next, count == 2 ? 1 - last : 0);
            last = next;
        }
    }
}

// The next turn comes a full interval after an attack is seen to be over.
TEST_F(VigilAIEnemyManagerTest, NoTurnIsGivenWhileAScheduledCreatureAttacks) {
    engine::SceneObject& target = hostileAt({0, 1, 6});
    VigilAIEnemyManager& scheduler = target.addComponent<VigilAIEnemyManager>();
    scheduler.attackTimer = 1.0f;
    const std::vector<Creature> creatures = scheduledOn(scheduler, 2);
    creatures[0].ai->isAttacking = true;
    frames(3 * 64);
    EXPECT_FALSE(creatures[1].ai->isAttacking);
    creatures[0].ai->isAttacking = false;
    EXPECT_EQ(nextTurn(creatures, 63), -1);
    EXPECT_GE(nextTurn(creatures, 64), 0);
}

// A creature that has lost its target, or holds another, leaves the schedule at the next turn.
TEST_F(VigilAIEnemyManagerTest, CreaturesHoldingNoTargetOrAnotherLeaveTheSchedule) {
    engine::SceneObject& target = hostileAt({0, 1, 6});
    VigilAIEnemyManager& scheduler = target.addComponent<VigilAIEnemyManager>();
    scheduler.attackTimer = 1.0f;
    const std::vector<Creature> creatures = scheduledOn(scheduler, 3);
    creatures[1].ai->vision.hostileTags.clear();  // sees nothing to attack from now on
    engine::SceneObject& other = hostileAt({4, 1, 0}, 0.05f, "Other");
    other.setTag("Untagged");  // seen by nobody
    creatures[2].ai->setEnabled(false);  // its sight would drop what nobody sees
    creatures[2].ai->enemyToAttack = &other;
    frames(65);
    ASSERT_EQ(scheduler.enemiesScheduled.size(), 1u);
    EXPECT_EQ(scheduler.enemiesScheduled[0].get(), creatures[0].ai);
}
