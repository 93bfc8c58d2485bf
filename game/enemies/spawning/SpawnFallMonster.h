#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {
class Animator;
class NavAgent;
}  // namespace engine

class Enemy;
class VigilAI;

// Drops a fixed number of creatures from above once the player comes near, outside the budget;
// they fall with a body of their own and land by their jump component.
class SpawnFallMonster : public engine::Component {
public:
    static constexpr const char* kClassName = "SpawnFallMonster";
    static void describe(engine::ClassBuilder& b);

    std::vector<std::string> monsterNameArr;
    std::string path;
    engine::Ref<engine::Transform> player;
    int spawnNum = 0;
    float offRange = 0.0f;
    float disPlayer = 0.0f;
    int nowSpwanEnemyNum = 0;
    engine::Ref<engine::SceneObject> monster;
    engine::Ref<VigilAI> ai;
    engine::Ref<engine::Animator> ani;
    engine::Ref<Enemy> enemy;
    engine::Ref<engine::NavAgent> nav;

    void onStarted() override;
    void onFixedStep() override;

private:
    void drop(const engine::SceneObject& original);
};
