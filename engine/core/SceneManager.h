#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class SceneObject;

// Scenes registered by name (in build order) and the objects of the loaded ones. A load
// replaces the active scene at the end of the frame; objects kept across loads stay.
class SceneManager {
public:
    // Fills a fresh scene with createObject and addComponent.
    using Builder = std::function<void()>;

    SceneManager();
    ~SceneManager();

    void add(std::string name, Builder build);
    bool has(std::string_view name) const;
    void load(std::string_view name);
    void load(int buildIndex);
    void reloadActive();
    bool loadPending() const { return pending_.has_value(); }
    // Why the last scene load failed (its builder threw, a scene file could not be read): logged, and kept
    // here until the next load so the play executable can end the run; empty when it did not fail.
    const std::string& loadError() const { return loadError_; }

    const Scene& active() const { return *active_; }
    const Scene& kept() const { return *kept_; }
    // Every object there is, in scenes or not (templates, trees being read).
    size_t objectCount() const { return objects_.size(); }
    // The active scene's root objects in creation order.
    std::vector<SceneObject*> rootObjects() const;

    // Every live object: the active scene's in creation order, then the kept ones.
    template <typename Visit>
    void visitObjects(Visit&& visit) const {
        for (const Scene* scene : {active_.get(), kept_.get()}) {
            for (const auto& object : objects_) {
                if (objectScene(*object) == scene && !visit(*object)) return;
            }
        }
    }

    // Every object there is, in scenes or not, by creation.
    template <typename Visit>
    void visitEveryObject(Visit&& visit) const {
        for (const auto& object : objects_) visit(*object);
    }

    // Engine side.
    SceneObject& createObject(std::string name, Scene* scene);
    Scene& activeScene() { return *active_; }
    Scene& keptScene() { return *kept_; }
    void releaseDying();
    static void moveToScene(SceneObject& object, Scene* scene);  // with its subtree
    void processPendingLoad();
    void clear();

private:
    static const Scene* objectScene(const SceneObject& object);
    void unloadActive();

    struct Entry {
        std::string name;
        Builder build;
    };
    std::vector<Entry> registered_;
    std::optional<size_t> pending_;
    std::string loadError_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> kept_;
    std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order
};

}  // namespace engine
