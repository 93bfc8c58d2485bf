/*
 * Steps the enemy spawners through simulated frames and checks when, where and how many creatures
 * they release. A typical test places the player's facing and a SPAWN spot, hands the spot its
 * points, runs some frames, then compares the living objects, the spot's own list and count, and
 * the shared budget. Creatures come from templates the fixture writes to a fresh assets folder, so
 * folders and files must be in place before anything is loaded by path. A spot can take its points
 * only after its first frame. The falling spawner at the end watches a rig object instead of the
 * facing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameSetup.h"
#include "game/enemies/CheackEnemyNumber.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/HPController.h"
#include "game/enemies/ai/VigilAI.h"
#include "game/enemies/spawning/SPAWN.h"
#include "game/enemies/spawning/SpawnFallMonster.h"
#include "game/enemies/spawning/SpawnMgr.h"
#include "game/player/CheackForwor.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathExpect.h"

using testsupport::EngineTest;
using testsupport::kFrame;

namespace {

// A creature as the spawners copy it: its own component, AI and health all off until it is let go.
constexpr const char* kCreature = R"({"objects": [{"name": "Creature", "tag": "Enemy", "components": [
    {"class": "VigilAI", "enabled": false},
    {"class": "Enemy", "enabled": false},
    {"class": "NavAgent", "enabled": false},
    {"class": "HPController", "enabled": false, "fields": {"currentHp": 100}}]}]})";
// A bare object with no components is enough: the tests only look for its copy under the creature
// and check its local position and scale.
constexpr const char* kSign = R"({"objects": [{"name": "EnemySign"}]})";

// Frames counted as one second. Waits are written as multiples or fractions of it, so kSecond / 4
// is 16 frames.
constexpr int kSecond = 64;

}  // namespace

// A floor of the level 40 m across with its top at y = 0, the player's facing "forword" at the
// origin looking along +z, the budget, and the creature and sign templates.
class SpawnersTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const std::filesystem::path assets = testsupport::freshTestFolder("assets");
        // Starts from the current folders and replaces only two, so the others stay as the base
        // fixture left them.
        engine::DataFolders folders = engine::dataFolders();
        folders.assets = assets;
        folders.streamingAssets = assets / "StreamingAssets";
        engine::setDataFolders(folders);
        write(assets / "Prefabs/Test/Creature.template.json", kCreature);
        write(assets / "Prefabs/Sign/EnemySign.template.json", kSign);
        GameSetup::registerAll();
        // A fixed seed makes the random draws, and with them the points found, repeat from run to
        // run.
        engine::randomSource().setSeed(5);

        engine::SceneObject& floor = engine::createObject("Floor");
        floor.setTag("Ground");
        floor.setLayer(9);
        // The box is 0.2 thick and centred at -0.1, which puts its top at -0.1 + 0.1 = 0, the
        // height the point test expects.
        floor.transform().setPosition({0, -0.1f, 0});
        floor.transform().setLocalScale({40, 0.2f, 40});
        floor.addComponent<engine::BoxCollider>();

        facing_ = &engine::createObject("forword");
        // The static position and both positions of the budget refer to one transform, so a single
        // call of look() moves the player for all of them.
        CheackForwor::plPos = &facing_->transform();
        budget_ = &engine::createObject("EnemyNumber").addComponent<CheackEnemyNumber>();
        budget_->playerPos = &facing_->transform();
        budget_->plPos = &facing_->transform();
    }

    // The parent folders are made first because an output stream does not create them. The stream
    // is a temporary, so the file is closed and complete when this returns.
    static void write(const std::filesystem::path& file, const char* text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // The fields are set before any frame runs, so the spot's start already sees them. The folder
    // and the name join into the template path "Prefabs/Test/Creature". The scene owns the spot;
    // the reference is good until its object is destroyed.
    static SPAWN& spawner(engine::Vec3 at, int base, int tolerance = 0, bool boss = false) {
        engine::SceneObject& spot = engine::createObject("Spawn");
        spot.transform().setPosition(at);
        SPAWN& s = spot.addComponent<SPAWN>();
        s.SpawnBaseNum = base;
        s.NumTol = tolerance;
        s.isboss = boss;
        s.monsterPath = "Prefabs/Test/";
        s.strPath = {"Creature"};
        return s;
    }
    // The spot's own points, given once it has started (its start empties the list), kept from
    // spawning at the points it draws itself in its first frame.
    static void givePoints(SPAWN& s, std::vector<engine::Vec3> points) {
        s.isSpawnEnemy = false;
        frames(1);
        // Replaces the list instead of adding to it, so whatever the spot drew in the frame just
        // run is dropped and creatures can appear only at the given places.
        s.SpawnPointList = std::move(points);
        s.isSpawnEnemy = true;
    }
    // The second argument is a direction, not a target: from {0, 1.6, 3}, {0, 0, -1} looks back at
    // the origin and {0, 0, 1} looks away from it.
    void look(engine::Vec3 at, engine::Vec3 toward) const {
        facing_->transform().setPosition(at);
        facing_->transform().setRotation(engine::Quat::facing(toward));
    }
    // Finds creatures by their health component. One whose health is 0 still counts while its
    // object exists, which is why the wave test sees totals of 2, 4 and 6.
    static std::vector<engine::SceneObject*> creatures() {
        std::vector<engine::SceneObject*> found;
        for (HPController* h : engine::findComponents<HPController>()) found.push_back(&h->object());
        return found;
    }
    // Only empties the health; the spot notices on a later frame. Every listed creature must still
    // exist, as the references are followed unchecked.
    static void kill(const SPAWN& s) {
        for (const engine::Ref<engine::SceneObject>& c : s.spawnObjList) c->getComponent<HPController>()->currentHp = 0;
    }

    engine::SceneObject* facing_ = nullptr;
    CheackEnemyNumber* budget_ = nullptr;
};

TEST_F(SpawnersTest, OnHardDifficultyAWaveGrowsByHalf) {
    struct Case {
        float difficulty;
        int base;
        int grown;
    };
    // At difficulty 3 the half is cut to a whole number: 3 gives 4.5 and so 4, 5 gives 7.5 and so
    // 7. A base of 2 stays 2, and the lower difficulties change nothing.
    const Case cases[] = {{3, 2, 2}, {3, 3, 4}, {3, 4, 6}, {3, 5, 7}, {2, 5, 5}, {1, 4, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << ", base " << c.base);
        // Must be stored before the frame below, in which the spot starts and adjusts its base
        // number.
        engine::preferences().setFloat("Difficulty", c.difficulty);
        SPAWN& s = spawner({0, 0, 0}, c.base);
        frames(1);
        EXPECT_EQ(s.SpawnBaseNum, c.grown);
    }
}

TEST_F(SpawnersTest, PointsAreFreeFloorNearThePlayerAtTheFloorsHeight) {
    struct Case {
        const char* name;
        engine::Vec3 player;
        const char* coverTag;  // a box over the whole square, or none
        bool boss;
        bool kept;
    };
    // The heights are clear of the limit whichever way they are measured: 3.6 is 3.6 m above the
    // floor and 3.1 m above the spot, while 1.6 is under 3 m from both.
    const Case cases[] = {
        {"player near on the floor", {0, 1.6f, 2}, nullptr, false, true},
        {"player more than 3 m above", {0, 3.6f, 2}, nullptr, false, false},
        {"player as far as triggerDis", {0, 0, 8}, nullptr, false, false},
        {"a prop in the way", {0, 1.6f, 2}, "Prop", false, false},
        {"another floor in the way", {0, 1.6f, 2}, "Ground", false, true},
        {"a boss spawner keeps its own place", {0, 1.6f, 2}, nullptr, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject* cover = nullptr;
        if (c.coverTag) {
            cover = &engine::createObject("Cover");
            cover->setTag(c.coverTag);
            // Spans -5 to 5 on both axes, wider than the 4 m either way in which points may fall,
            // so no draw can miss the box.
            cover->transform().setLocalScale({10, 0.5f, 10});
            cover->addComponent<engine::BoxCollider>();
        }
        look(c.player, {0, 0, 1});
        SPAWN& s = spawner({0, 0.5f, 0}, 40, 0, c.boss);
        frames(1);
        // Points are drawn at random, so many tries are made: a kept case must yield at least one
        // point and a refused case none at all.
        for (int i = 0; i < 30; ++i) s.CheckPoint();
        EXPECT_EQ(!s.SpawnPointList.empty(), c.kept);
        for (const engine::Vec3 p : s.SpawnPointList) {
            if (c.boss) {
                // A boss point is the spot's own position, with its height of 0.5 and not the
                // floor's 0.
                EXPECT_TRUE(engine::near(p, {0, 0.5f, 0}));
            } else {
                EXPECT_LE(std::abs(p.x), 4.0f);
                EXPECT_LE(std::abs(p.z), 4.0f);
                EXPECT_NEAR(p.y, 0.0f, 1e-4f);
            }
        }
        // The spot and its cover go before the next case, so that neither can affect its points.
        engine::destroy(s.object());
        if (cover) engine::destroy(*cover);
        frames(1);
    }
}

TEST_F(SpawnersTest, AWaveComesOnlyWhereThePlayerIsNotLookingOneASecondWithItsMarker) {
    look({0, 1.6f, 3}, {0, 0, -1});  // 3 m off, looking at the spot
    SPAWN& s = spawner({0, 0, 0}, 2);
    givePoints(s, {{0, 0, 0.5f}, {0.5f, 0, 0}});
    frames(5 * kSecond);
    EXPECT_TRUE(creatures().empty());
    // The count rises when a point is taken up, before its creature exists, so it reads 1 with no
    // creature in the scene.
    EXPECT_EQ(s.nowSpawanNum, 1);  // the first point waits

    look({0, 1.6f, 3}, {0, 0, 1});  // turned away
    // Long enough for the waiting point to be let go, too short for the second creature, which
    // follows a second later.
    frames(kSecond / 4);
    ASSERT_EQ(creatures().size(), 1u);
    engine::SceneObject& first = *creatures().front();
    EXPECT_TRUE(engine::near(first.transform().position(), {0, 0, 0.5f}));
    const engine::Transform* sign = first.transform().findChild("EnemySign(Clone)");
    ASSERT_NE(sign, nullptr);
    EXPECT_TRUE(engine::near(sign->localPosition(), {0, 0.5f, 0}));
    EXPECT_TRUE(engine::near(sign->localScale(), {0.25f, 0.25f, 0.25f}));
    EXPECT_TRUE(budget_->isAdmitted(first));
    frames(kSecond);
    EXPECT_EQ(creatures().size(), 2u);
    EXPECT_EQ(s.nowSpawanNum, 2);
}

// The way to the point is looked at anew: a player who walks past the point and turns to it
// sees no creature appear.
TEST_F(SpawnersTest, APlayerWhoWalksToWhereHeSeesThePointStopsItsSpawning) {
    look({0, 1.6f, 1}, {0, 0, 1});  // too near, the point behind him
    SPAWN& s = spawner({0, 0, 0}, 1);
    givePoints(s, {{0, 0, 0}});
    frames(kSecond);
    // The point passed from behind the player to straight ahead while nearness held it back, so a
    // view test made only once at the beginning would wrongly let it spawn.
    look({0, 1.6f, -3}, {0, 0, 1});  // 3 m off, the point ahead
    frames(5 * kSecond);
    EXPECT_TRUE(creatures().empty());
}

TEST_F(SpawnersTest, OverTheBudgetANewCreatureIsParkedUnlessAnUnreachableOneMakesRoom) {
    std::vector<engine::SceneObject*> admitted;
    // Eight admitted creatures fill the budget. All are marked reachable, so none of them can give
    // up its place yet.
    for (int i = 0; i < 8; ++i) {
        engine::SceneObject& c = *engine::resources().loadCopy("Prefabs/Test/Creature");
        c.transform().setPosition({10, 0, static_cast<float>(i)});
        budget_->AddEnemyDic(c, *c.getComponent<Enemy>());
        c.getComponent<VigilAI>()->isPathReachable = true;
        admitted.push_back(&c);
    }
    look({0, 1.6f, 3}, {0, 0, 1});
    SPAWN& s = spawner({0, 0, 0}, 1);
    givePoints(s, {{0, 0, 0}});
    frames(kSecond / 4);
    ASSERT_EQ(s.spawnObjList.size(), 1u);
    // A parked creature stays in the spot's list but is inactive.
    engine::SceneObject& parked = *s.spawnObjList.front();
    EXPECT_FALSE(parked.activeSelf());
    EXPECT_TRUE(budget_->isParked(parked));

    // From the player at z = 3 looking along +z, this creature at {10, 0, 0} lies 3 m back, so it
    // is out of view as well as unreachable.
    admitted.front()->getComponent<VigilAI>()->isPathReachable = false;  // behind the player at 90 degrees off
    SPAWN& second = spawner({0, 0, -1}, 1);
    givePoints(second, {{0, 0, -1}});
    frames(kSecond / 4);
    ASSERT_EQ(second.spawnObjList.size(), 1u);
    EXPECT_TRUE(budget_->isAdmitted(*second.spawnObjList.front()));
    EXPECT_TRUE(budget_->isParked(*admitted.front()));
    // One out and one in: 8 - 1 + 1 = 8.
    EXPECT_EQ(budget_->NowEnemyNumber(), 8);
}

TEST_F(SpawnersTest, TheNextWaveComesTwoMinutesAfterTheLastCreatureIsGoneOrAtOnceForALoneBoss) {
    look({0, 1.6f, 5}, {0, 0, 1});
    SPAWN& s = spawner({0, 0, 0}, 2);
    SpawnMgr& area = s.object().addComponent<SpawnMgr>();
    area.spawnArr = {&s};
    givePoints(s, {{0, 0, 0}, {1, 0, 0}});
    frames(3 * kSecond);
    ASSERT_EQ(s.spawnObjList.size(), 2u);

    kill(s);  // two dead entries side by side go in one frame
    frames(1);
    EXPECT_EQ(s.nowSpawanNum, 0);
    EXPECT_TRUE(s.spawnObjList.empty());
    // One second short of the two minutes, so the total is still the two dead creatures.
    frames(119 * kSecond);
    EXPECT_EQ(creatures().size(), 2u);
    // Brings the wait to 122 seconds: the pause of 120, then time for two creatures a second
    // apart.
    frames(3 * kSecond);
    EXPECT_EQ(creatures().size(), 4u);

    kill(s);
    engine::SceneObject& boss = engine::createObject("Boss");
    boss.addComponent<VigilAI>();
    // With a lone boss listed for the area, three seconds are enough for the whole next wave.
    area.BossMonsterArr = {&boss};
    frames(3 * kSecond);
    EXPECT_EQ(creatures().size(), 6u);
}

TEST_F(SpawnersTest, ABossSpawnerSpawnsItsBossOnceOutsideTheBudgetEvenWhileTheAreaRearmsIt) {
    look({0, 1.6f, 5}, {0, 0, 1});
    SPAWN& s = spawner({0, 0, 0}, 1, 0, true);
    SpawnMgr& area = s.object().addComponent<SpawnMgr>();
    area.spawnArr = {&s};
    givePoints(s, {{0, 0, 0}});
    frames(kSecond);
    ASSERT_EQ(creatures().size(), 1u);
    // Makes the spawned boss the area's lone boss, the condition under which the previous test got
    // its next wave at once.
    area.BossMonsterArr = {creatures().front()};
    frames(10 * kSecond);
    EXPECT_EQ(creatures().size(), 1u);
    // The template has this component off, so finding it on shows that the boss was let go.
    EXPECT_TRUE(creatures().front()->getComponent<VigilAI>()->enabled());
    EXPECT_EQ(budget_->NowEnemyNumber(), 0);
    EXPECT_EQ(s.nowSpawanNum, 0);
}

TEST_F(SpawnersTest, AMissingTemplateGivesItsCountBackAndIsLoggedOnce) {
    look({0, 1.6f, 5}, {0, 0, 1});
    SPAWN& s = spawner({0, 0, 0}, 2);
    s.strPath = {"Nothing"};
    givePoints(s, {{0, 0, 0}, {1, 0, 0}});
    frames(3 * kSecond);
    // Each failed load takes its count back, so two tries end at 0 and not at 2.
    EXPECT_EQ(s.nowSpawanNum, 0);
    EXPECT_TRUE(creatures().empty());
    EXPECT_EQ(engine::log().count("creature template \"Prefabs/Test/Nothing\" is missing"), 1u);
}

TEST_F(SpawnersTest, ASpawnerThatWantsNoPointsSpawnsNothingAndSaysSoOnce) {
    look({0, 1.6f, 2}, {0, 0, 1});
    // Base 2 less tolerance 2 leaves 0 points wanted.
    SPAWN& s = spawner({0, 0, 0}, 2, 2);
    frames(4 * kSecond);
    EXPECT_TRUE(s.SpawnPointList.empty());
    EXPECT_TRUE(creatures().empty());
    EXPECT_EQ(engine::log().count("SpawnBaseNum above NumTol is missing"), 1u);
}

TEST_F(SpawnersTest, FallingCreaturesDropOnConsecutiveStepsOnceThePlayerIsNear) {
    // The falling spawner is triggered by this object, which starts 20 m off to the side and is
    // later moved close.
    engine::SceneObject& rig = engine::createObject("XR Origin 01");
    rig.transform().setPosition({20, 0, 0});
    engine::SceneObject& drop = engine::createObject("Drop");
    drop.transform().setPosition({0, 4, 0});
    SpawnFallMonster& falling = drop.addComponent<SpawnFallMonster>();
    falling.path = "Prefabs/Test/";
    falling.monsterNameArr = {"Creature"};
    falling.spawnNum = 3;
    falling.offRange = 2.0f;
    frames(kSecond);
    EXPECT_TRUE(creatures().empty());

    rig.transform().setPosition({1, 0, 1});
    frames(kSecond);
    ASSERT_EQ(creatures().size(), 3u);
    for (const engine::SceneObject* c : creatures()) {
        // The template has no rigid body, so the spawner must have added it. The creature's own
        // parts stay off while it falls.
        EXPECT_NE(c->getComponent<engine::Rigidbody>(), nullptr);
        EXPECT_FALSE(c->getComponent<Enemy>()->enabled());
        EXPECT_FALSE(c->getComponent<VigilAI>()->enabled());
        EXPECT_FALSE(c->getComponent<engine::NavAgent>()->enabled());
        // With offRange at 2, the sideways offset runs from 0 to 2 on one side of the drop, not
        // from -2 to 2.
        EXPECT_GE(c->transform().position().x, 0.0f);
        EXPECT_LE(c->transform().position().x, 2.0f);
    }
    EXPECT_EQ(budget_->NowEnemyNumber(), 0);
}
