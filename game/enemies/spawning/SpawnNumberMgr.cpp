/*
 * Adds up the creature counts of all spawn areas and can switch their spawners in bulk. Each frame
 * step reads the totals the SpawnMgr areas have stored, so the sum is as fresh as their own last
 * step. StopSpawn and OpenSpawn are routines that spread their work over frames, and enemyList is
 * a separate list that plays no part in the count.
 */
#include "game/enemies/spawning/SpawnNumberMgr.h"

#include <algorithm>
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/World.h"
#include "game/enemies/spawning/SPAWN.h"
#include "game/enemies/spawning/SpawnMgr.h"

namespace {

// The caption of the count line.
const std::string kCountCaption = "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD";

}  // namespace

void SpawnNumberMgr::describe(engine::ClassBuilder& b) {
    b.field("spawn", &SpawnNumberMgr::spawn);
    b.field("monsterNumber", &SpawnNumberMgr::monsterNumber);
    b.field("number", &SpawnNumberMgr::number);
    b.field("isSpanw", &SpawnNumberMgr::isSpanw);
    b.field("enemyList", &SpawnNumberMgr::enemyList);
}

void SpawnNumberMgr::onCreated() { instance = this; }

void SpawnNumberMgr::onDestroyed() {
    // If another manager has registered itself since, its link must survive the end of this one.
    if (instance.get() == this) instance.reset();
}

// The count is logged when it changes, not in every frame: a three-hour run would otherwise
// fill the log with hundreds of thousands of equal lines.
void SpawnNumberMgr::onFrameStep() {
    number = 0;
    for (const engine::Ref<SpawnMgr>& area : spawn) number += engine::need(*this, area, "spawn").monsterNumber;
    // monsterNumber still holds the previous total here, so it may be overwritten only after the
    // comparison.
    if (number != monsterNumber) engine::log().info(kCountCaption + std::to_string(number));
    monsterNumber = number;
}

engine::Routine SpawnNumberMgr::StopSpawn() {
    // The flag is true for stopped and false for open, and it changes before the first wait.
    isSpanw = true;
    for (size_t i = 0; i < spawn.size(); ++i) {
        // Waiting before areas 0, 2, 4 and so on handles two areas per frame; five areas take
        // three waits.
        if (i % 2 == 0) co_await engine::waitFrame();
        for (const engine::Ref<SPAWN>& spawner : engine::need(*this, spawn[i], "spawn").spawnArr) {
            engine::need(*this, spawner, "spawnArr").isSpawnEnemy = false;
        }
    }
}

engine::Routine SpawnNumberMgr::OpenSpawn() {
    isSpanw = false;
    for (size_t i = 0; i < spawn.size(); ++i) {
        if (i % 2 == 0) co_await engine::waitFrame();
        for (const engine::Ref<SPAWN>& entry : engine::need(*this, spawn[i], "spawn").spawnArr) {
            SPAWN& spawner = engine::need(*this, entry, "spawnArr");
            // A spawner still cooling down keeps its present state and its remaining time.
            if (spawner.nowSpawnCD > 0.0f) continue;
            spawner.isSpawnEnemy = true;
            spawner.nowSpawnCD = spawner.spawnCD;
        }
    }
}

void SpawnNumberMgr::RemoveMonster(const engine::SceneObject& monster) {
    // AddMonster does not check for duplicates, so every entry for this object is removed.
    std::erase_if(enemyList, [&monster](const engine::Ref<engine::SceneObject>& e) { return e.get() == &monster; });
}
