/*
 * Moves creatures between an admitted list and a parked one. AddEnemyDic turns a creature to the
 * player, lists it and starts the routine that may switch its AI on; a spawner short of room calls
 * CheackEnemyNoPathEnemy, which deactivates one and parks it with its position. The repeating pass
 * started in onStarted walks the parked list the other way, activating and re-admitting. Both
 * directions judge sight through angleOffFacing, and the size of the admitted list is the count
 * held against the limit.
 */
#include "game/enemies/CheackEnemyNumber.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/World.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/HPController.h"
#include "game/framework/GameTrace.h"
#include "game/enemies/ai/VigilAI.h"
#include "game/player/CheackForwor.h"

namespace {

// Serves both lists, since it looks only at the first half of a pair. A reference whose object is
// gone yields null and so matches no creature; compare the result with the end of the same list.
template <typename Entries>
auto entryOf(Entries& entries, const engine::SceneObject& enemy) {
    return std::find_if(entries.begin(), entries.end(), [&enemy](const auto& e) { return e.first.get() == &enemy; });
}

}  // namespace

void CheackEnemyNumber::describe(engine::ClassBuilder& b) {
    b.field("playerPos", &CheackEnemyNumber::playerPos);
    b.field("plPos", &CheackEnemyNumber::plPos);
    b.field("cheackCol", &CheackEnemyNumber::cheackCol);
    b.field("isSpawnEnemy", &CheackEnemyNumber::isSpawnEnemy);
    b.method("CheackSceneDiseableEnemy", &CheackEnemyNumber::CheackSceneDiseableEnemy);
}

void CheackEnemyNumber::onCreated() { instance = this; }

void CheackEnemyNumber::onStarted() {
    // A collider set by the scene wins; the object's own is only the fallback.
    if (!cheackCol) cheackCol = getComponent<engine::BoxCollider>();
    callRepeating("CheackSceneDiseableEnemy", 0.0f, kPassEvery);
}

// The trace follows how many living creatures are admitted, so a run can show the budget held.
void CheackEnemyNumber::onFrameStep() {
    const int living = livingAdmitted();
    // Counts the living, which can be fewer than NowEnemyNumber: a dead creature holds its place
    // until it is removed.
    if (living == livingTraced_) return;
    livingTraced_ = living;
    GameTrace::activeEnemies(living);
}

int CheackEnemyNumber::livingAdmitted() const {
    return static_cast<int>(std::count_if(enemyDic.begin(), enemyDic.end(),
                                          [](const auto& entry) { return HPController::Living(entry.first.get()); }));
}

void CheackEnemyNumber::onDestroyed() {
    // A later instance may have taken the place in onCreated, and clearing it here would leave the
    // game without a budget.
    if (instance.get() == this) instance.reset();
}

void CheackEnemyNumber::AddEnemyDic(engine::SceneObject& enemy, Enemy& pos) {
    // Stops a second entry, which would use up two places, and a second delayed AI start. The
    // limit itself is not tested here, so callers check NowEnemyNumber first.
    if (isAdmitted(enemy)) return;
    enemy.transform().lookAt(engine::need(*this, CheackForwor::plPos, "CheackForwor.plPos").position());
    enemyDic.emplace_back(&enemy, &pos);
    startRoutine(enableAiOfAdmitted(&enemy));
}

// A creature whose own component switches its AI by the chase point's reachability is left to it;
// one destroyed, parked or forgotten in the meantime stays as it is.
engine::Routine CheackEnemyNumber::enableAiOfAdmitted(engine::Ref<engine::SceneObject> enemy) {
    co_await engine::waitSeconds(kAiDelay);
    engine::SceneObject* admitted = enemy.get();
    if (!admitted || !admitted->activeInHierarchy() || !isAdmitted(*admitted)) co_return;
    const Enemy* own = admitted->getComponent<Enemy>();
    // Enemy::gateAI does the switching for these. It skips bosses and does not run for a disabled
    // or absent Enemy, so those get their AI switched on below.
    if (own && own->enabled() && !own->isBoss) co_return;
    engine::need(*this, admitted->getComponent<VigilAI>(), "VigilAI of an admitted creature").setEnabled(true);
}

void CheackEnemyNumber::AddDisableEnemyDic(engine::SceneObject& enemy, engine::Vec3 pos) {
    if (isParked(enemy)) return;
    // The place is stored by value because the pass measures from it rather than from the inactive
    // creature.
    disableEnemyDic.emplace_back(&enemy, pos);
    if (VigilAI* ai = engine::optionalLink(enemy.getComponent<VigilAI>())) ai->setEnabled(false);  // when it has one
}

void CheackEnemyNumber::RemoveEnemyDic(const engine::SceneObject& enemy) {
    const auto entry = entryOf(enemyDic, enemy);
    if (entry != enemyDic.end()) enemyDic.erase(entry);
}

void CheackEnemyNumber::RemoveDisableEnemyDic(const engine::SceneObject& enemy) {
    const auto entry = entryOf(disableEnemyDic, enemy);
    if (entry != disableEnemyDic.end()) disableEnemyDic.erase(entry);
}

bool CheackEnemyNumber::isAdmitted(const engine::SceneObject& enemy) const {
    return entryOf(enemyDic, enemy) != enemyDic.end();
}

bool CheackEnemyNumber::isParked(const engine::SceneObject& enemy) const {
    return entryOf(disableEnemyDic, enemy) != disableEnemyDic.end();
}

// The eye point comes from playerPos but the facing from plPos. With no rotation on this object
// and a facing of (0, 0, 1), a point 5 m along x from the eye gives 90 degrees, which is beyond
// both sight limits.
float CheackEnemyNumber::angleOffFacing(engine::Vec3 point) const {
    const engine::Transform& facing = engine::need(*this, plPos, "plPos");
    const engine::Vec3 from = engine::need(*this, playerPos, "playerPos").position();
    return engine::angleBetween(point - from, transform().rotation() * facing.forward());
}

void CheackEnemyNumber::CheackSceneDiseableEnemy() {
    if (NowEnemyNumber() >= kMostActive || disableEnemyDic.empty()) return;
    const engine::Vec3 player = engine::need(*this, plPos, "plPos").position();
    // Must come before the choice: the second loop dereferences the chosen references without a
    // test.
    std::erase_if(disableEnemyDic, [](const auto& e) { return !e.first; });
    disList.clear();
    for (const auto& [enemy, parkedAt] : disableEnemyDic) {
        // The chosen are not admitted yet, so they are added to the count. With 6 admitted the
        // walk stops after choosing 2, as 2 + 6 reaches 8.
        if (static_cast<int>(disList.size()) + NowEnemyNumber() >= kMostActive) break;
        if (engine::distance(parkedAt, player) < kReturnDistance && angleOffFacing(parkedAt) > kReturnOutOfSight) {
            disList.push_back(enemy);
        }
    }
    // A separate loop, because RemoveDisableEnemyDic erases from the list that the first loop
    // walks.
    for (const engine::Ref<engine::SceneObject>& chosen : disList) {
        engine::SceneObject& enemy = *chosen;
        // Activation comes first: AddEnemyDic expects an active creature, and its delayed routine
        // gives up on an inactive one.
        enemy.setActive(true);
        RemoveDisableEnemyDic(enemy);
        AddEnemyDic(enemy, engine::need(*this, enemy.getComponent<Enemy>(), "Enemy of a parked creature"));
    }
    disList.clear();
}

bool CheackEnemyNumber::CheackEnemyNoPathEnemy() {
    for (const auto& [object, enemy] : enemyDic) {
        engine::SceneObject* candidate = object.get();
        const Enemy* own = enemy.get();
        if (!candidate || !own) continue;
        const VigilAI& ai = engine::need(*this, own->ai, "Enemy.ai");
        // Reads the AI's own flag, not Enemy::IsPathReachable. Parking needs more than 70 degrees
        // off the facing, while coming back needs more than 80.
        if (ai.isPathReachable || angleOffFacing(candidate->transform().position()) <= kParkOutOfSight) continue;
        const engine::Vec3 parkedAt = candidate->transform().position();
        candidate->setActive(false);
        // The raw pointer stays usable after the erase, but the loop's object and enemy refer into
        // the list and must not be touched from here on.
        RemoveEnemyDic(*candidate);  // ends the walk: the list changed
        AddDisableEnemyDic(*candidate, parkedAt);
        return true;
    }
    return false;
}

// The creature ends up inactive under a new tagged trigger and is not added to the parked list, so
// the pass does not bring it back.
void CheackEnemyNumber::RemoveEnemy(engine::SceneObject& monster) {
    engine::SceneObject& holder = engine::createObject("ActiveEnemy");
    holder.addComponent<engine::BoxCollider>().isTrigger = true;
    holder.setTag("ActiveEnemy");
    holder.transform().setPosition(monster.transform().position());
    monster.transform().setParent(&holder.transform());
    monster.setActive(false);
    RemoveEnemyDic(monster);
}

// Rebuilt from nothing on each call. Creatures already gone are left out, so positions in
// distanceDic need not match those in enemyDic.
void CheackEnemyNumber::JudgeDistance() {
    distanceDic.clear();
    const engine::Vec3 from = engine::need(*this, playerPos, "playerPos").position();
    for (const auto& [enemy, own] : enemyDic) {
        if (const engine::SceneObject* alive = enemy.get()) {
            distanceDic.emplace_back(enemy, engine::distance(alive->transform().position(), from));
        }
    }
}

// Returns the first match in list order, not the farthest. Something straight behind the player,
// at 180 degrees, qualifies; something at his side, at 90, does not. Unlike angleOffFacing it
// measures from plPos and ignores this object's rotation. isSpawnEnemy records whether a match was
// found.
Enemy* CheackEnemyNumber::ReturnLongDistanceEnemy(
    const std::vector<std::pair<engine::Ref<engine::SceneObject>, engine::Ref<Enemy>>>& dic) {
    const engine::Transform& facing = engine::need(*this, plPos, "plPos");
    for (const auto& [object, enemy] : dic) {
        const engine::SceneObject* alive = object.get();
        if (!alive) continue;
        if (engine::angleBetween(facing.forward(), alive->transform().position() - facing.position()) > 115.0f) {
            isSpawnEnemy = true;
            return enemy.get();
        }
    }
    isSpawnEnemy = false;
    return nullptr;
}

// An AI gone in the meantime has nothing to switch on.
engine::Routine CheackEnemyNumber::INoActiveAi(engine::Ref<VigilAI> ai) {
    co_await engine::waitSeconds(kAiDelay);
    if (VigilAI* own = ai.get()) own->setEnabled(true);
}
