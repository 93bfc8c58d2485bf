#include "game/enemies/spawning/SpawnEnemy.h"

#include <memory>

#include "engine/core/ClassStatic.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/framework/ResMgr.h"

SpawnEnemy& SpawnEnemy::Instance() {
    static engine::ClassStatic<std::unique_ptr<SpawnEnemy>> made;
    if (!made.value()) made = std::make_unique<SpawnEnemy>();
    return *made.value();
}

// Each load lands at the last point drawn, as the loads finish after the draws. A template that
// did not load arrives as nullptr, after the loader has logged why.
void SpawnEnemy::CreatEnemy(engine::Vec3 point, float radius, float number) {
    engine::Random& random = engine::randomSource();
    for (int i = 0; static_cast<float>(i) < number; ++i) {
        lastPoint_ = {random.range(point.x - radius, point.x + radius), point.y,
                      random.range(point.z - radius, point.z + radius)};
        ResMgr::instance().LoadAsync<engine::SceneObject>(kTemplate, [this](engine::SceneObject* loaded) {
            if (loaded) loaded->transform().setPosition(lastPoint_);
        });
    }
}
