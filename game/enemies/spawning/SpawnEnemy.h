#pragma once

#include "engine/math/Vec3.h"

// Scatters plain creatures around a point; nothing calls it.
class SpawnEnemy {
public:
    static constexpr const char* kTemplate = "Prefabs/Monster/NoWeaponZombie/Zombie_Old1 Variant";

    static SpawnEnemy& Instance();

    void CreatEnemy(engine::Vec3 point, float radius, float number);

private:
    engine::Vec3 lastPoint_;
};
