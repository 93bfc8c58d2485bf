#include "game/enemies/CheackEnemyNumber.h"

#include <algorithm>

#include "engine/core/Link.h"
#include "game/enemies/ai/VigilAI.h"

void CheackEnemyNumber::onCreated() { instance = this; }

void CheackEnemyNumber::onDestroyed() {
    if (instance.get() == this) instance.reset();
}

void CheackEnemyNumber::AddDisableEnemyDic(engine::SceneObject& enemy, engine::Vec3 pos) {
    if (isParked(enemy)) return;
    disableEnemyDic.emplace_back(&enemy, pos);
    if (VigilAI* ai = engine::optionalLink(enemy.getComponent<VigilAI>())) ai->setEnabled(false);  // when it has one
}

void CheackEnemyNumber::RemoveEnemyDic(engine::SceneObject& enemy) {
    const auto entry = std::find_if(enemyDic.begin(), enemyDic.end(),
                                    [&enemy](const auto& e) { return e.first.get() == &enemy; });
    if (entry != enemyDic.end()) enemyDic.erase(entry);
}

bool CheackEnemyNumber::isParked(const engine::SceneObject& enemy) const {
    return std::any_of(disableEnemyDic.begin(), disableEnemyDic.end(),
                       [&enemy](const auto& e) { return e.first.get() == &enemy; });
}
