/*
 * Sums the spawners' living creatures, looks for an active boss, and from both sets isSpawnEnemy
 * on each spawner anew in every frame step. The count has to be complete before the second loop,
 * as the boss rule depends on the total of the whole area.
 */
#include "game/enemies/spawning/SpawnMgr.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "game/enemies/ai/VigilAI.h"
#include "game/enemies/spawning/SPAWN.h"

void SpawnMgr::describe(engine::ClassBuilder& b) {
    b.field("BossMonsterArr", &SpawnMgr::BossMonsterArr);
    b.field("spawnArr", &SpawnMgr::spawnArr);
    b.field("monsterNumber", &SpawnMgr::monsterNumber);
    b.field("bossIsLife", &SpawnMgr::bossIsLife);
    b.field("number", &SpawnMgr::number);
}

void SpawnMgr::onFrameStep() {
    number = 0;
    for (const engine::Ref<SPAWN>& spawner : spawnArr) number += engine::need(*this, spawner, "spawnArr").nowSpawanNum;
    monsterNumber = number;
    bossIsLife = bossActive();
    const bool bossAlone = monsterNumber <= 0 && bossIsLife;
    for (const engine::Ref<SPAWN>& entry : spawnArr) {
        SPAWN& spawner = *entry;
        // This branch leaves nowSpawnCD alone, so the spawners stay armed for as long as the
        // condition holds.
        if (bossAlone) {
            spawner.isSpawnEnemy = true;
        } else if (spawner.nowSpawnCD <= 0.0f && spawner.pointsFull()) {
            spawner.isSpawnEnemy = true;
            // Restarting a positive cooldown limits the arming to one step, because the next one
            // finds nowSpawnCD above zero and disarms.
            spawner.nowSpawnCD = spawner.spawnCD;
        } else {
            spawner.isSpawnEnemy = false;
        }
    }
}

bool SpawnMgr::bossActive() const {
    return std::any_of(BossMonsterArr.begin(), BossMonsterArr.end(), [this](const engine::Ref<engine::SceneObject>& boss) {
        // A boss whose object is gone is passed over; one that exists must carry a VigilAI.
        const engine::SceneObject* alive = boss.get();
        return alive && engine::need(*this, alive->getComponent<VigilAI>(), "VigilAI of a boss").enabled();
    });
}
