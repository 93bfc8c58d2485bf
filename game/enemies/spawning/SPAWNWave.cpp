/*
 * Turns the collected points into creatures, one after another. Spawn2 waits at a point until the
 * player is far enough off and looking away, fetch draws a template and asks the pool for it, and
 * the callback places a copy. A room creature is counted in nowSpawanNum before its wait and joins
 * spawnObjList when placed, through which dropGoneEnemies later takes it off the count.
 * CheackEnemyNumber is asked before the fetch and again at placing whether it may be active. A
 * boss skips the wait, the count and the budget.
 */
#include <string>
#include <utility>

#include "engine/core/Link.h"
#include "engine/core/NumberText.h"
#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/data/Resources.h"
#include "game/enemies/CheackEnemyNumber.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/HPController.h"
#include "game/enemies/ai/VigilAI.h"
#include "game/enemies/spawning/SPAWN.h"
#include "game/enemies/spawning/SpawnCube.h"
#include "game/framework/GameTrace.h"
#include "game/framework/PoolMgr.h"
#include "game/framework/ResMgr.h"

// The player must stand more than 2 m off and look more than 70 degrees away before a point comes
// alive; the way to the point is taken anew at each look, so a player walking about never sees a
// creature appear.
engine::Routine SPAWN::Spawn2() {
    // Disarmed at the start, because onFrameStep would otherwise begin another wave from the same
    // full list once this one ends.
    isSpawnEnemy = false;
    if (isboss) bossSpawned_ = true;
    // The routine sleeps inside the loop, and a change to SpawnPointList in that time would break
    // the iteration; the copy fixes the wave's points.
    const std::vector<engine::Vec3> points = SpawnPointList;
    for (const engine::Vec3 point : points) {
        spawnPos = point;
        dir = point - engine::need(*this, player, "player").position();
        if (isboss) {
            // placeBoss takes no active flag, so the false has no effect. With no wait on this
            // path, a boss wave ends without sleeping.
            fetch(point, false);
            continue;
        }
        // Counted before the wait, so the cooldown in onFrameStep stands still while the point is
        // pending.
        ++nowSpawanNum;
        // Both conditions must hold, strictly: a player 1.5 m away facing the other way still
        // blocks the point, and so does one 5 m away at exactly 70 degrees.
        while (!(engine::distance(player->position(), point) > kNearestSpawn && angleOffFacing(point) > kOutOfSight)) {
            co_await engine::waitSeconds(kSightPoll);
            dir = point - engine::need(*this, player, "player").position();
        }
        const CheackEnemyNumber& budget = engine::need(*this, CheackEnemyNumber::instance, "CheackEnemyNumber");
        // Asked after the wait, which can last as long as the player keeps looking; an earlier
        // answer could be stale.
        fetch(point, budget.NowEnemyNumber() < CheackEnemyNumber::kMostActive);
        // The gap follows the last point as well, so the wave still counts as running for a second
        // after its final fetch.
        co_await engine::waitSeconds(kSpawnGap);
    }
}

// A point whose template cannot be had gives back its place in the count at once.
void SPAWN::fetch(engine::Vec3 at, bool active) {
    const std::string path = drawTemplatePath();
    if (path.empty() || !templateUsable(path)) {
        // A boss was never counted, so taking one off here would push the count below zero.
        if (!isboss) --nowSpawanNum;
        return;
    }
    // The template may arrive after the spawner is gone, so the callback holds a Ref and looks it
    // up again instead of capturing this.
    const engine::Ref<SPAWN> self(this);
    PoolMgr::instance().GetObj(path, [self, at, active](engine::SceneObject* original) {
        SPAWN* spawner = self.get();
        if (!spawner || !original) return;
        if (spawner->isboss) {
            spawner->placeBoss(*original, at);
        } else {
            spawner->placeRoomEnemy(*original, at, active);
        }
    });
}

std::string SPAWN::drawTemplatePath() {
    if (strPath.empty()) {
        engine::reportSkippedPart(engine::MissingLink(*this, "strPath"), *this);
        return {};
    }
    // The index relies on range leaving out its upper bound: three names must give 0, 1 or 2.
    const int drawn = engine::randomSource().range(0, static_cast<int>(strPath.size()));
    // The parts are joined as they stand, so any separator has to be in monsterPath or in the
    // name.
    return monsterPath + strPath[static_cast<size_t>(drawn)];
}

bool SPAWN::templateUsable(const std::string& path) {
    const engine::SceneObject* original = engine::resources().templateAt(path);
    // These are the parts used later: placeRoomEnemy needs Enemy, placeBoss needs VigilAI, and
    // without an HPController dropGoneEnemies would drop the copy from the count at once. Checking
    // the template finds a gap before a copy exists.
    const bool usable = original && original->getComponent<Enemy>() && original->getComponent<VigilAI>() &&
                        original->getComponent<HPController>();
    if (!usable) engine::reportSkippedPart(engine::MissingLink(*this, "creature template \"" + path + "\""), *this);
    return usable;
}

engine::SceneObject& SPAWN::copyWithMarker(const engine::SceneObject& original, engine::Vec3 at) const {
    // The marker is obtained before the copy is made, so a missing marker leaves no unmarked
    // creature behind.
    engine::SceneObject& marker =
        engine::need(*this, ResMgr::instance().Load<engine::SceneObject>(kMarkerPath), kMarkerPath);
    engine::SceneObject& copy = engine::instantiate(original, at, transform().rotation());
    const engine::Transform& facing = engine::need(*this, player, "player");
    GameTrace::spawned(copy, at, engine::distance(facing.position(), at), angleOffFacing(at), isboss);
    // Parented first, because the position and scale set next are relative to the copy: half a
    // unit above its origin, at a quarter of its scale.
    marker.transform().setParent(&copy.transform(), false);
    marker.transform().setLocalPosition({0.0f, 0.5f, 0.0f});
    marker.transform().setLocalScale({0.25f, 0.25f, 0.25f});
    return copy;
}

void SPAWN::placeBoss(const engine::SceneObject& original, engine::Vec3 at) const {
    engine::SceneObject& copy = copyWithMarker(original, at);
    // Switched on explicitly, so the boss acts whatever state the template's VigilAI was in.
    engine::need(*this, copy.getComponent<VigilAI>(), "VigilAI of the boss").setEnabled(true);
}

// The budget is asked again now that the copy is due: other spawners may have filled it since.
void SPAWN::placeRoomEnemy(const engine::SceneObject& original, engine::Vec3 at, bool active) {
    CheackEnemyNumber& budget = engine::need(*this, CheackEnemyNumber::instance, "CheackEnemyNumber");
    const bool underBudget = active && budget.NowEnemyNumber() < CheackEnemyNumber::kMostActive;
    // Reached only when the budget has no place, or had none at the fetch. If the fetch saw a free
    // place and another spawner took it since, this call decides whether the copy still starts
    // active.
    const bool madeRoom = !underBudget && budget.CheackEnemyNoPathEnemy();
    engine::SceneObject& copy = copyWithMarker(original, at);
    // Active and inactive copies both join the list, since both were counted in Spawn2.
    spawnObjList.push_back(&copy);
    Enemy& enemy = engine::need(*this, copy.getComponent<Enemy>(), "Enemy of the copy");
    if (underBudget || madeRoom) {
        budget.AddEnemyDic(copy, enemy);
        return;
    }
    // Over budget, the copy still exists but is switched off, and it is registered with its
    // position apart from the active ones.
    copy.setActive(false);
    budget.AddDisableEnemyDic(copy, copy.transform().position());
}

// ---------------------------------------------------------------------------------------------
// Aids nothing starts

engine::Routine SPAWN::Spawn(float total) {
    const float half = triggerDis / 2.0f;
    // A fractional total rounds up: 2.5 runs for i = 0, 1 and 2, and zero or less runs not at all.
    for (int i = 0; static_cast<float>(i) < total; ++i) {
        const engine::Vec3 own = transform().position();
        engine::Random& random = engine::randomSource();
        const float x = random.range(own.x - half, own.x + half);
        const float z = random.range(own.z - half, own.z + half);
        const engine::Transform& detector = engine::need(*this, Detector, "Detector");
        engine::instantiate(detector.object(), {x, own.y, z}, transform().rotation());
        if (enemies.empty()) co_return;
        num = random.range(0, static_cast<int>(enemies.size()));
        SpawnCube& cube = engine::need(*this, detector.object().getComponent<SpawnCube>(), "Detector's SpawnCube");
        cube.setSpawnEnemy(enemies[static_cast<size_t>(num)]);
        co_await engine::waitSeconds(0.5f);
    }
}

void SPAWN::Spawn() {
    // The empty check also guards the remainder below, which would otherwise divide by zero.
    if (nowSpawanNum >= pointsWanted() || SpawnPointList.empty()) return;
    // Moves on even when the sight test then fails, so the next call tries another point. The
    // index wraps after 100 and is reduced to the list: 7 with four points picks entry 3.
    nowIndex = nowIndex >= 100 ? 0 : nowIndex + 1;
    const engine::Vec3 point = SpawnPointList[static_cast<size_t>(nowIndex) % SpawnPointList.size()];
    const float angle = angleOffFacing(point);
    if (!(engine::distance(player->position(), point) > kNearestSpawn && angle > kOutOfSight)) return;
    engine::log().info(engine::numberText(angle));
    ++nowSpawanNum;
    const std::string path = drawTemplatePath();
    if (path.empty()) return;
    const engine::Ref<SPAWN> self(this);
    PoolMgr::instance().GetObj(path, [self, point](engine::SceneObject* original) {
        const SPAWN* spawner = self.get();
        if (!spawner || !original) return;
        engine::log().info("EnemyName:" + original->name());
        engine::instantiate(*original, point, spawner->transform().rotation());
    });
}

engine::Routine SPAWN::ActiveAi(engine::Ref<VigilAI> ai) { return CheackEnemyNumber::INoActiveAi(std::move(ai)); }
