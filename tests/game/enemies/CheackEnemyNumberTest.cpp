/*
 * Checks the budget that decides which creatures are active around the player. Creatures are
 * placed by distance and angle from a player at the origin, then admitted or parked through the
 * fixture's helpers. The tests run frames to follow the delayed switching on of the AI, and call
 * the two passes directly: one brings parked creatures back, the other parks an admitted one to
 * make room. Cases sit just either side of each limit, so a moved threshold fails a test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "game/GameSetup.h"
#include "game/enemies/CheackEnemyNumber.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/ai/VigilAI.h"
#include "game/player/CheackForwor.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathExpect.h"

using testsupport::EngineTest;

namespace {

// A point at the distance from the origin and the angle off +z (the player's facing), about y.
engine::Vec3 offFacing(float distance, float degrees) {
    // Sine goes to x and cosine to z because the angle starts at +z: 0 degrees gives (0, 0,
    // distance), 90 gives (distance, 0, 0) and 180 lies straight behind the player.
    const float radians = degrees * 3.14159265f / 180.0f;
    return {distance * std::sin(radians), 0.0f, distance * std::cos(radians)};
}

}  // namespace

// The player at the origin facing +z; the budget beside him, unturned.
class CheackEnemyNumberTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameSetup::registerAll();
        engine::SceneObject& facing = engine::createObject("forword");
        // This pointer is static and outlives a test, so each SetUp must aim it at the new object.
        // The budget's two pointers get the same transform, which keeps position and facing in
        // agreement.
        CheackForwor::plPos = &facing.transform();
        budget_ = &engine::createObject("EnemyNumber").addComponent<CheackEnemyNumber>();
        budget_->playerPos = &facing.transform();
        budget_->plPos = &facing.transform();
    }

    // A creature whose AI the budget switches: its own component is off.
    static engine::SceneObject& creature(engine::Vec3 at, bool reachable = true) {
        engine::SceneObject& c = engine::createObject("Creature");
        c.transform().setPosition(at);
        VigilAI& ai = c.addComponent<VigilAI>();
        // Starts off, so an AI later found on was switched on by the budget.
        ai.setEnabled(false);
        ai.isPathReachable = reachable;
        c.addComponent<Enemy>().setEnabled(false);
        return c;
    }
    // The creature must carry an Enemy, as the pointer is dereferenced unchecked; creature() adds
    // one.
    void admit(engine::SceneObject& c) const { budget_->AddEnemyDic(c, *c.getComponent<Enemy>()); }
    void park(engine::SceneObject& c) const {
        // The object is deactivated here, before the budget is told of it and given the place
        // where it stands.
        c.setActive(false);
        budget_->AddDisableEnemyDic(c, c.transform().position());
    }
    static bool aiOn(const engine::SceneObject& c) { return c.getComponent<VigilAI>()->enabled(); }

    CheackEnemyNumber* budget_ = nullptr;
};

// The second comes to 64 frames. After the first admit the AI is still off at 32 + 31 = 63 frames
// and on at 65. A timer restarted by the second admit would fire near frame 96, so the AI is
// switched off by hand and watched for 64 frames more, to frame 129.
TEST_F(CheackEnemyNumberTest, AnAdmittedCreatureFacesThePlayerAndItsAiComesOnASecondLaterOnce) {
    engine::SceneObject& c = creature({0, 0, 10});
    frames(1);
    admit(c);
    EXPECT_TRUE(engine::near(c.transform().forward(), {0, 0, -1}));
    frames(32);
    // Turned back to +z, away from the player, so that a second turn by admit would be seen.
    c.transform().setRotation(engine::Quat::identity());
    admit(c);  // already admitted: neither turned nor timed again
    EXPECT_TRUE(engine::near(c.transform().forward(), {0, 0, 1}));
    EXPECT_EQ(budget_->NowEnemyNumber(), 1);
    frames(31);
    EXPECT_FALSE(aiOn(c));
    frames(2);
    EXPECT_TRUE(aiOn(c));
    c.getComponent<VigilAI>()->setEnabled(false);
    frames(64);
    EXPECT_FALSE(aiOn(c));
}

// Both leave while their one-second wait is running, and 70 frames carry the test past its end.
// The destroyed creature is never removed by hand, so the count of 0 also shows that the budget
// stops counting it.
TEST_F(CheackEnemyNumberTest, APendingAiStaysOffForACreatureParkedOrDestroyedMeanwhile) {
    engine::SceneObject& parked = creature({0, 0, 10});
    engine::SceneObject& destroyed = creature({0, 0, 12});
    frames(1);
    admit(parked);
    admit(destroyed);
    budget_->RemoveEnemyDic(parked);
    park(parked);
    engine::destroy(destroyed);
    frames(70);
    EXPECT_FALSE(aiOn(parked));
    EXPECT_EQ(budget_->NowEnemyNumber(), 0);
}

TEST_F(CheackEnemyNumberTest, ThePassBringsBackOnlyParkedCreaturesNearAndOutOfSight) {
    struct Case {
        float distance;
        float degrees;
        bool back;
    };
    // The limits lie between 29 and 31 m and between 79 and 81 degrees. The second case fails on
    // angle alone and the third on distance alone, so both conditions must hold for a return.
    const Case cases[] = {{29, 81, true}, {29, 79, false}, {31, 81, false}, {31, 79, false}, {29, 180, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " m at " << c.degrees << " degrees");
        engine::SceneObject& parked = creature(offFacing(c.distance, c.degrees));
        park(parked);
        budget_->CheackSceneDiseableEnemy();
        EXPECT_EQ(parked.activeSelf(), c.back);
        EXPECT_EQ(budget_->isAdmitted(parked), c.back);
        EXPECT_EQ(budget_->isParked(parked), !c.back);
        // The creature may be in either list by now, so both removals are made and the next case
        // starts with an empty budget.
        budget_->RemoveEnemyDic(parked);
        budget_->RemoveDisableEnemyDic(parked);
    }
}

// Seven admitted creatures leave one place under the limit of eight. All three parked ones are
// near and out of sight, so only the budget holds back the second and third.
TEST_F(CheackEnemyNumberTest, ThePassFillsTheBudgetUpToEightInTheOrderCreaturesWereParked) {
    for (int i = 0; i < 7; ++i) admit(creature(offFacing(5, 0)));
    std::vector<engine::SceneObject*> parked;
    for (int i = 0; i < 3; ++i) {
        parked.push_back(&creature(offFacing(10.0f + static_cast<float>(i), 120)));
        park(*parked.back());
    }
    budget_->CheackSceneDiseableEnemy();
    EXPECT_TRUE(budget_->isAdmitted(*parked[0]));
    EXPECT_TRUE(budget_->isParked(*parked[1]));
    EXPECT_TRUE(budget_->isParked(*parked[2]));
    EXPECT_EQ(budget_->NowEnemyNumber(), 8);

    budget_->CheackSceneDiseableEnemy();  // full: nothing
    EXPECT_EQ(budget_->disableEnemyDic.size(), 2u);
}

// At 10 m and 120 degrees the destroyed creature would qualify to return, while the kept one, at
// 10 degrees, is in sight and must stay parked. The one entry left is therefore the kept
// creature's.
TEST_F(CheackEnemyNumberTest, ThePassDropsParkedCreaturesThatAreGone) {
    engine::SceneObject& gone = creature(offFacing(10, 120));
    engine::SceneObject& kept = creature(offFacing(10, 10));
    park(gone);
    park(kept);
    engine::destroy(gone);
    frames(1);
    budget_->CheackSceneDiseableEnemy();
    ASSERT_EQ(budget_->disableEnemyDic.size(), 1u);
    EXPECT_EQ(budget_->disableEnemyDic.front().first.get(), &kept);
}

TEST_F(CheackEnemyNumberTest, MakingRoomParksOneUnreachableCreatureOutOfSight) {
    struct Case {
        const char* name;
        bool reachable;
        float degrees;
        bool parked;
    };
    // The sight limit here lies between 69 and 71 degrees, narrower than the 79 to 81 of the
    // returning pass. A creature parked at 71 degrees thus still counts as in sight for that pass
    // and is not brought straight back.
    const Case cases[] = {
        {"reachable", true, 120, false},
        {"unreachable in sight", false, 69, false},
        {"unreachable out of sight", false, 71, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject& candidate = creature(offFacing(10, c.degrees), c.reachable);
        admit(candidate);
        EXPECT_EQ(budget_->CheackEnemyNoPathEnemy(), c.parked);
        EXPECT_EQ(budget_->isParked(candidate), c.parked);
        EXPECT_EQ(candidate.activeSelf(), !c.parked);
        // The place stored with a parked creature must be where it stood when it was parked.
        if (c.parked) EXPECT_TRUE(engine::near(budget_->disableEnemyDic.back().second, offFacing(10, c.degrees)));
        // A candidate that was not parked is still admitted, and would otherwise be examined again
        // in the next case.
        budget_->RemoveEnemyDic(candidate);
    }
}

// Both creatures are unreachable and out of sight, so either could go. The one admitted first is
// parked, and the other keeps its place until a later call.
TEST_F(CheackEnemyNumberTest, MakingRoomParksAtMostOneACall) {
    engine::SceneObject& first = creature(offFacing(10, 100), false);
    engine::SceneObject& second = creature(offFacing(12, 100), false);
    admit(first);
    admit(second);
    EXPECT_TRUE(budget_->CheackEnemyNoPathEnemy());
    EXPECT_TRUE(budget_->isParked(first));
    EXPECT_TRUE(budget_->isAdmitted(second));
}
