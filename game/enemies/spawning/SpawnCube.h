#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec3.h"

// A detector a spawner drops: a second after it appears it looks whether it came down clear of
// walls and props, and then spawns its creature once the player is more than 3 m off and looks
// more than 40 degrees away.
class SpawnCube : public engine::Component {
public:
    static constexpr const char* kClassName = "SpawnCube";
    static void describe(engine::ClassBuilder& b);

    bool isRight = false;
    std::vector<std::string> currentCollisionsstring;
    engine::Ref<engine::SceneObject> EnemyPrefab;
    engine::Ref<engine::Transform> PlayerDir;
    float Dir = 0.0f;
    float angle = 0.0f;
    engine::Vec3 direction;

    void onEnabled() override;
    void onTriggerEnter(engine::Collider& other) override;

    void setSpawnEnemy(const engine::Ref<engine::SceneObject>& enemy) { EnemyPrefab = enemy; }

private:
    engine::Routine watch();
};
