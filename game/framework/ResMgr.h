#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Asset.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "game/framework/MonoMgr.h"

// Assets by resource path. A template comes back from Load as a new copy in the current scene,
// from LoadAsync as the shared template itself.
class ResMgr {
public:
    static ResMgr& instance();

    template <typename T>
    T* Load(const std::string& path) {
        if constexpr (std::is_same_v<T, engine::SceneObject>) {
            return engine::resources().loadCopy(path);
        } else {
            return engine::resources().template load<T>(path);
        }
    }

    // Calls back in a later frame with the asset (nullptr when missing or of another kind).
    template <typename T>
    void LoadAsync(const std::string& path, std::function<void(T*)> callback) {
        MonoMgr::instance().StartRoutine(waitForLoad<T>(path, std::move(callback), false));
    }
    // The same, but a template arrives as a new copy.
    template <typename T>
    void LoadAsync2(const std::string& path, std::function<void(T*)> callback) {
        MonoMgr::instance().StartRoutine(waitForLoad<T>(path, std::move(callback), true));
    }

private:
    template <typename T>
    static engine::Routine waitForLoad(std::string path, std::function<void(T*)> callback, bool copyTemplates) {
        const std::shared_ptr<engine::AsyncLoad> load = engine::resources().loadAsync(path);
        // Held in a named wait: g++ 12 destroys a capturing temporary inside co_await twice.
        engine::Wait arrived = engine::waitUntil([state = load.get()] { return state->done; });
        co_await arrived;
        callback(loaded<T>(*load, copyTemplates));
    }

    template <typename T>
    static T* loaded(const engine::AsyncLoad& load, bool copyTemplates) {
        if constexpr (std::is_same_v<T, engine::SceneObject>) {
            engine::SceneObject* original = load.templateObject.get();
            return original && copyTemplates ? &engine::instantiate(*original) : original;
        } else {
            return dynamic_cast<T*>(load.asset.get());
        }
    }
};
