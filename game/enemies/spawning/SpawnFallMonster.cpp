/*
 * Requests randomly picked creatures from the pool, at most one per fixed step, while the player
 * is near and the quota is not used up. onStarted settles the player and the trigger distance,
 * onFixedStep counts and requests, and the load callback hands the template to drop. drop copies
 * it, gives the copy a Rigidbody and switches off its own control for the fall.
 */
#include "game/enemies/spawning/SpawnFallMonster.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/ai/VigilAI.h"
#include "game/framework/PoolMgr.h"

void SpawnFallMonster::describe(engine::ClassBuilder& b) {
    b.field("monsterNameArr", &SpawnFallMonster::monsterNameArr);
    b.field("path", &SpawnFallMonster::path);
    b.field("player", &SpawnFallMonster::player);
    b.field("spawnNum", &SpawnFallMonster::spawnNum);
    b.field("offRange", &SpawnFallMonster::offRange);
    b.field("disPlayer", &SpawnFallMonster::disPlayer);
    b.field("nowSpwanEnemyNum", &SpawnFallMonster::nowSpwanEnemyNum);
    b.field("monster", &SpawnFallMonster::monster);
    b.field("ai", &SpawnFallMonster::ai);
    b.field("ani", &SpawnFallMonster::ani);
    b.field("enemy", &SpawnFallMonster::enemy);
    b.field("nav", &SpawnFallMonster::nav);
}

void SpawnFallMonster::onStarted() {
    if (!player) player = &engine::need(*this, engine::findObject("XR Origin 01"), "XR Origin 01").transform();
    disPlayer = static_cast<float>(engine::randomSource().range(5, 10));
}

void SpawnFallMonster::onFixedStep() {
    if (nowSpwanEnemyNum >= spawnNum) return;
    const engine::Vec3 own = transform().position();
    const engine::Vec3 playerAt = engine::need(*this, player, "player").position();
    // Height is left out, so a spawner high above the player still triggers. Offsets of 3 and 4
    // make a distance of 5, which is not below a disPlayer of 5.
    if (!(std::hypot(own.x - playerAt.x, own.z - playerAt.z) < disPlayer)) return;
    if (monsterNameArr.empty()) {
        engine::reportSkippedPart(engine::MissingLink(*this, "monsterNameArr"), *this);
        return;
    }
    // Counted at the request, so steps that run before the load finishes cannot order more than
    // spawnNum. A load that yields nothing has still used its turn.
    ++nowSpwanEnemyNum;
    const int drawn = engine::randomSource().range(0, static_cast<int>(monsterNameArr.size()));
    // The load may finish after this spawner is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    const engine::Ref<SpawnFallMonster> self(this);
    PoolMgr::instance().GetObj(path + monsterNameArr[static_cast<size_t>(drawn)], [self](engine::SceneObject* original) {
        if (SpawnFallMonster* spawner = self.get(); spawner && original) spawner->drop(*original);
    });
}

// What a falling creature lacks, it goes without.
void SpawnFallMonster::drop(const engine::SceneObject& original) {
    const engine::Vec3 own = transform().position();
    engine::Random& random = engine::randomSource();
    // The area reaches from the spawner toward positive x and z only: with own.x 10 and offRange
    // 4, x lies between 10 and 14.
    const float x = random.range(own.x, own.x + offRange);
    const float z = random.range(own.z, own.z + offRange);
    engine::SceneObject& copy = engine::instantiate(original);
    copy.transform().setPosition({x, own.y, z});
    // These links describe the latest creature alone; the next drop overwrites them.
    monster = &copy;
    copy.addComponent<engine::Rigidbody>();
    enemy = copy.getComponent<Enemy>();
    ai = copy.getComponent<VigilAI>();
    nav = copy.getComponent<engine::NavAgent>();
    ani = copy.getComponentInChildren<engine::Animator>();
    if (Enemy* own = enemy.get()) own->setEnabled(false);
    if (VigilAI* own = ai.get()) own->setEnabled(false);
    if (engine::NavAgent* own = nav.get()) own->setEnabled(false);
    if (engine::Animator* own = ani.get()) own->setTrigger("FallLoop");
}
