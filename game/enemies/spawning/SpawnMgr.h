#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class SPAWN;

// One area's spawners: every frame it counts their living creatures and arms them. A spawner
// whose wave is gone arms again once its cooldown has run; while the area's boss is active and no
// room creature of the area lives, all of them are armed at once.
class SpawnMgr : public engine::Component {
public:
    static constexpr const char* kClassName = "SpawnMgr";
    static void describe(engine::ClassBuilder& b);

    std::vector<engine::Ref<engine::SceneObject>> BossMonsterArr;
    std::vector<engine::Ref<SPAWN>> spawnArr;
    int monsterNumber = 0;
    bool bossIsLife = false;
    int number = 0;

    void onFrameStep() override;

private:
    bool bossActive() const;
};
