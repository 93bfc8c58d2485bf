/*
 * Counts frame time while agents are scheduled and, when attackTimer is reached, prunes the
 * schedule, waits if an attack is still running, and otherwise shuffles and lets one agent attack.
 * AddEnemy and RemoveEnemy only edit the list; the frame step alone decides who attacks.
 */
#include "game/enemies/ai/VigilAIEnemyManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/FieldCodec.h"
#include "engine/core/World.h"
#include "game/enemies/ai/VigilAI.h"

namespace VigilAISpace {

void VigilAIEnemyManager::describe(engine::ClassBuilder& b) {
    b.field("attackTimer", &VigilAIEnemyManager::attackTimer);
    b.field("callEnemies", &VigilAIEnemyManager::callEnemies);
}

void VigilAIEnemyManager::onFrameStep() {
    if (enemiesScheduled.empty()) {
        // The clock is not reset here, so time already counted is kept for the next agent that
        // joins.
        lastSelectedAI.reset();
        return;
    }
    _timer += engine::time().frameTime();
    if (_timer < attackTimer) return;
    _timer = 0.0f;
    // Pruning may empty the list, hence the second empty test below.
    dropAgentsElsewhere();
    if (enemiesScheduled.empty() || !callEnemies) return;
    // The next turn comes attackTimer seconds after the attack is seen to be over.
    if (anyAttacking()) {
        _timer = 0.0f;
        return;
    }
    Shuffle();
    giveTurn();
}

// Agents gone, dead, without a target or chasing something else leave the schedule.
void VigilAIEnemyManager::dropAgentsElsewhere() {
    std::erase_if(enemiesScheduled, [this](const engine::Ref<VigilAI>& entry) {
        const VigilAI* ai = entry.get();
        if (!ai || ai->isDead()) return true;
        const engine::SceneObject* target = ai->enemyToAttack.get();
        return !target || !target->transform().isChildOf(transform());
    });
}

bool VigilAIEnemyManager::anyAttacking() const {
    return std::any_of(enemiesScheduled.begin(), enemiesScheduled.end(),
                       [](const engine::Ref<VigilAI>& entry) { return entry && entry->isAttacking; });
}

void VigilAIEnemyManager::Shuffle() {
    engine::Random& random = engine::randomSource();
    const int count = static_cast<int>(enemiesScheduled.size());
    // Each place swaps with itself or a later one. With three entries, place 0 draws from 0 to 2,
    // place 1 from 1 to 2, and the last needs no draw.
    for (int i = 0; i + 1 < count; ++i) {
        std::swap(enemiesScheduled[static_cast<size_t>(i)],
                  enemiesScheduled[static_cast<size_t>(random.range(i, count))]);
    }
}

void VigilAIEnemyManager::giveTurn() {
    const bool several = enemiesScheduled.size() > 1;
    for (const engine::Ref<VigilAI>& entry : enemiesScheduled) {
        VigilAI* ai = entry.get();
        if (!ai || !ai->enemyToAttack) continue;
        // With A last chosen and the order A, B, A is passed over and B attacks. A lone agent may
        // attack again and again.
        if (several && lastSelectedAI.get() == &ai->transform()) continue;
        ai->Attack();
        lastSelectedAI = &ai->transform();
        return;
    }
}

void VigilAIEnemyManager::AddEnemy(VigilAI& enemy) {
    // A second entry would double the agent's chance in the shuffle.
    const bool scheduled = std::any_of(enemiesScheduled.begin(), enemiesScheduled.end(),
                                       [&enemy](const engine::Ref<VigilAI>& entry) { return entry.get() == &enemy; });
    if (!scheduled) enemiesScheduled.emplace_back(&enemy);
}

void VigilAIEnemyManager::RemoveEnemy(VigilAI& enemy) {
    std::erase_if(enemiesScheduled, [&enemy](const engine::Ref<VigilAI>& entry) { return entry.get() == &enemy; });
}

}  // namespace VigilAISpace
