#include "game/framework/PoolData.h"

#include <algorithm>

#include "engine/core/World.h"

PoolData::PoolData(engine::SceneObject& obj, engine::SceneObject& poolObj) {
    engine::SceneObject& father = engine::createObject(obj.name());
    father.transform().setParent(&poolObj.transform());
    fatherObj = father;
    PushObj(obj);
}

void PoolData::PushObj(engine::SceneObject& obj) {
    obj.setActive(false);
    poolList.emplace_back(obj);
    // A parent that went with an unloaded scene leaves the object loose, still parked.
    if (fatherObj) obj.transform().setParent(&fatherObj->transform());
}

bool PoolData::unloaded() const { return !fatherObj; }

engine::SceneObject* PoolData::GetObj() {
    // Parked objects that went with an unloaded scene are skipped.
    std::erase_if(poolList, [](const engine::Ref<engine::SceneObject>& o) { return !o; });
    if (poolList.empty()) return nullptr;
    engine::SceneObject& obj = *poolList.front();
    poolList.erase(poolList.begin());
    obj.setActive(true);
    obj.transform().setParent(nullptr);
    return &obj;
}

size_t PoolData::size() const {
    return static_cast<size_t>(std::count_if(poolList.begin(), poolList.end(), [](const auto& o) { return bool(o); }));
}
