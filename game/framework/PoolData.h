#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// One pool: parked, inactive copies of a template, hung under a parent named like it.
class PoolData {
public:
    PoolData(engine::SceneObject& obj, engine::SceneObject& poolObj);

    engine::Ref<engine::SceneObject> fatherObj;
    std::vector<engine::Ref<engine::SceneObject>> poolList;

    void PushObj(engine::SceneObject& obj);
    // Takes the first parked object out, active and loose; nullptr when none is left.
    engine::SceneObject* GetObj();
    // Parked objects that still exist.
    size_t size() const;
    // Its parent, and so every object parked under it, went with an unloaded scene.
    bool unloaded() const;
};
