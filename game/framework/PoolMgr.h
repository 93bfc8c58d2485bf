#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/framework/PoolData.h"

// Pools of scene objects keyed by resource path.
class PoolMgr {
public:
    static PoolMgr& instance();

    std::map<std::string, PoolData> poolDic;
    engine::Ref<engine::SceneObject> poolObj;

    // A parked object at once when the pool holds one; otherwise, in a later frame, the loaded
    // template itself renamed to the path (the caller makes its own copy).
    void GetObj(const std::string& path, std::function<void(engine::SceneObject*)> callback);
    // The same, but a load hands over a new copy named after the path.
    void GetObj2(const std::string& path, std::function<void(engine::SceneObject*)> callback);
    void Push(const std::string& path, engine::SceneObject& obj);

    void Update();

private:
    PoolMgr();
    bool takeParked(const std::string& path, const std::function<void(engine::SceneObject*)>& callback);
};
