#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

class SpawnMgr;

// The scene's spawn areas together: the sum of their living room creatures, and the switch the
// rooms' triggers read to turn their spawners on or off.
class SpawnNumberMgr : public engine::Component {
public:
    static constexpr const char* kClassName = "SpawnNumberMgr";
    static void describe(engine::ClassBuilder& b);

    static inline engine::Ref<SpawnNumberMgr> instance;

    std::vector<engine::Ref<SpawnMgr>> spawn;
    int monsterNumber = 0;
    int number = 0;
    bool isSpanw = false;
    std::vector<engine::Ref<engine::SceneObject>> enemyList;

    void onCreated() override;
    void onDestroyed() override;
    void onFrameStep() override;

    // Aids nothing starts.
    engine::Routine StopSpawn();
    engine::Routine OpenSpawn();
    void AddMonster(engine::SceneObject& monster) { enemyList.push_back(&monster); }
    void RemoveMonster(const engine::SceneObject& monster);
    void Clear() { enemyList.clear(); }
};
