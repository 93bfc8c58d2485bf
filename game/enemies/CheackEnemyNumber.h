#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vec3.h"

class Enemy;

// The one budget of active room-spawned creatures: the admitted active ones and the parked ones
// with the places they were parked at, each in the order they came. So far only what health needs
// to park a creature.
class CheackEnemyNumber : public engine::Component {
public:
    static constexpr const char* kClassName = "CheackEnemyNumber";

    static inline engine::Ref<CheackEnemyNumber> instance;
    static CheackEnemyNumber* Instance() { return instance.get(); }

    std::vector<std::pair<engine::Ref<engine::SceneObject>, engine::Ref<Enemy>>> enemyDic;
    std::vector<std::pair<engine::Ref<engine::SceneObject>, engine::Vec3>> disableEnemyDic;

    void onCreated() override;
    void onDestroyed() override;

    int NowEnemyNumber() const { return static_cast<int>(enemyDic.size()); }
    // Parks a creature (the caller deactivates it) and switches its AI off; nothing when it is
    // parked already.
    void AddDisableEnemyDic(engine::SceneObject& enemy, engine::Vec3 pos);
    void RemoveEnemyDic(engine::SceneObject& enemy);
    bool isParked(const engine::SceneObject& enemy) const;
};
