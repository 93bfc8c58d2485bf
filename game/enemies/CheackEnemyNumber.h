#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec3.h"
#include "engine/physics/BoxCollider.h"

class Enemy;
class VigilAI;

// The one budget of active room-spawned creatures, at most eight: the admitted active ones and the
// parked ones (inactive, with the places they were parked at), each in the order they came. Every
// 2 s it brings parked creatures back that are near the player and out of his sight; when the
// budget is full, a spawner may ask it to park an active creature that cannot reach the player.
class CheackEnemyNumber : public engine::Component {
public:
    static constexpr const char* kClassName = "CheackEnemyNumber";
    static void describe(engine::ClassBuilder& b);

    static constexpr int kMostActive = 8;
    static constexpr float kReturnDistance = 30.0f;   // metres from the player
    static constexpr float kReturnOutOfSight = 80.0f;  // degrees off the player's facing
    static constexpr float kParkOutOfSight = 70.0f;
    static constexpr float kPassEvery = 2.0f;
    static constexpr float kAiDelay = 1.0f;

    static inline engine::Ref<CheackEnemyNumber> instance;
    static CheackEnemyNumber* Instance() { return instance.get(); }

    std::vector<std::pair<engine::Ref<engine::SceneObject>, engine::Ref<Enemy>>> enemyDic;
    std::vector<std::pair<engine::Ref<engine::SceneObject>, engine::Vec3>> disableEnemyDic;
    std::vector<engine::Ref<engine::SceneObject>> disList;
    std::vector<std::pair<engine::Ref<engine::SceneObject>, float>> distanceDic;
    engine::Ref<engine::Transform> playerPos;  // where the out-of-sight tests look from
    engine::Ref<engine::Transform> plPos;      // the player for the distance test, and the facing
    engine::Ref<engine::BoxCollider> cheackCol;
    bool isSpawnEnemy = true;

    void onCreated() override;
    void onStarted() override;
    void onFrameStep() override;
    void onDestroyed() override;

    int NowEnemyNumber() const { return static_cast<int>(enemyDic.size()); }
    // Admits an active creature, turned to the player, its AI on a second later; nothing when it is
    // admitted already.
    void AddEnemyDic(engine::SceneObject& enemy, Enemy& pos);
    // Parks a creature (the caller deactivates it) and switches its AI off; nothing when it is
    // parked already.
    void AddDisableEnemyDic(engine::SceneObject& enemy, engine::Vec3 pos);
    void RemoveEnemyDic(const engine::SceneObject& enemy);
    void RemoveDisableEnemyDic(const engine::SceneObject& enemy);
    bool isAdmitted(const engine::SceneObject& enemy) const;
    bool isParked(const engine::SceneObject& enemy) const;

    // Parks the first active creature that cannot reach its target and stands out of the player's
    // sight; true when it parked one.
    bool CheackEnemyNoPathEnemy();
    // The re-activation pass.
    void CheackSceneDiseableEnemy();

    // Aids nothing calls.
    void RemoveObj(const engine::SceneObject& obj) { RemoveEnemyDic(obj); }
    void RemoveEnemy(engine::SceneObject& monster);
    void JudgeDistance();
    Enemy* ReturnLongDistanceEnemy(const std::vector<std::pair<engine::Ref<engine::SceneObject>, engine::Ref<Enemy>>>& dic);
    static engine::Routine INoActiveAi(engine::Ref<VigilAI> ai);

private:
    // Degrees between the player's facing, turned by this object's rotation, and the way from the
    // player to the point.
    float angleOffFacing(engine::Vec3 point) const;
    engine::Routine enableAiOfAdmitted(engine::Ref<engine::SceneObject> enemy);
    int livingAdmitted() const;

    int livingTraced_ = 0;
};
