/*
 * Lends out scene objects by resource path, reusing parked ones before loading. Both getters try
 * takeParked first and fall back to a load through ResMgr; Push parks an object under the path it
 * is given. A parked object reaches the callback inside the call, a loaded one in a later frame,
 * so callers must cope with both orders.
 */
#include "game/framework/PoolMgr.h"

#include <memory>

#include "engine/core/ClassStatic.h"
#include "engine/core/World.h"
#include "game/framework/MonoMgr.h"
#include "game/framework/ResMgr.h"

PoolMgr& PoolMgr::instance() {
    static engine::ClassStatic<std::unique_ptr<PoolMgr>> pools;
    if (!pools.value()) pools = std::unique_ptr<PoolMgr>(new PoolMgr());
    return *pools.value();
}

PoolMgr::PoolMgr() { MonoMgr::instance().AddUpdateListener(*this, &PoolMgr::Update); }

// False means the callback has not run, whether the path has no pool or its pool has nothing left
// to give.
bool PoolMgr::takeParked(const std::string& path, const std::function<void(engine::SceneObject*)>& callback) {
    const auto pool = poolDic.find(path);
    if (pool == poolDic.end()) return false;
    engine::SceneObject* parked = pool->second.GetObj();
    if (!parked) return false;
    callback(parked);
    return true;
}

void PoolMgr::GetObj(const std::string& path, std::function<void(engine::SceneObject*)> callback) {
    if (takeParked(path, callback)) return;
    ResMgr::instance().LoadAsync<engine::SceneObject>(path, [path, callback](engine::SceneObject* loaded) {
        // This throws inside the loading routine, after GetObj has returned, so the caller of
        // GetObj cannot catch it.
        if (!loaded) throw engine::MissingReference("no template at \"" + path + "\"");
        loaded->setName(path);
        callback(loaded);
    });
}

void PoolMgr::GetObj2(const std::string& path, std::function<void(engine::SceneObject*)> callback) {
    if (takeParked(path, callback)) return;
    ResMgr::instance().LoadAsync2<engine::SceneObject>(path, [path, callback](engine::SceneObject* copy) {
        if (!copy) throw engine::MissingReference("no template at \"" + path + "\"");
        copy->setName(path);
        callback(copy);
    });
}

void PoolMgr::Push(const std::string& path, engine::SceneObject& obj) {
    if (!poolObj) poolObj = engine::createObject("poolObj");
    const auto pool = poolDic.find(path);
    if (pool == poolDic.end()) {
        poolDic.emplace(path, PoolData(obj, *poolObj));
    } else if (pool->second.unloaded()) {
        // Replacing the whole record also drops the old list, whose objects went with the old
        // parent.
        pool->second = PoolData(obj, *poolObj);  // a fresh parent in the scene of today
    } else {
        pool->second.PushObj(obj);
    }
}

void PoolMgr::Update() {
    // Logs each frame how many objects this one pool has parked, once something has been pushed
    // under that key.
    const auto zombies = poolDic.find("Zombie_01(Clone)");
    if (zombies != poolDic.end()) {
        engine::log().info("Zombie_01(Clone)\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" +
                           std::to_string(zombies->second.size()));
    }
}
