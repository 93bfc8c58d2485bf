/*
 * Owns the scene objects and switches between registered scenes. A load request only notes an
 * index in pending_; processPendingLoad later takes the old scene down, makes the new one active
 * and runs its builder. Objects marked dying_ stay in objects_ but are left out of the root list
 * until releaseDying frees them. The index of a scene is its position in the registration list,
 * where entries are replaced but not removed.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Both scenes exist from the start, so active_ can be used without a null check. The index -1
// makes reloadActive refuse this first scene.
SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("", -1, false)), kept_(std::make_unique<Scene>("KeptAcrossLoads", -1, true)) {}

SceneManager::~SceneManager() { clear(); }

void SceneManager::add(std::string name, Builder build) {
    for (Entry& entry : registered_) {
        if (entry.name == name) {
            // Replaced in place, so the build index of the scene and a load already pending for it
            // stay right.
            entry.build = std::move(build);
            return;
        }
    }
    registered_.push_back({std::move(name), std::move(build)});
}

bool SceneManager::has(std::string_view name) const {
    return std::any_of(registered_.begin(), registered_.end(), [&](const Entry& e) { return e.name == name; });
}

void SceneManager::load(std::string_view name) {
    for (size_t i = 0; i < registered_.size(); ++i) {
        if (registered_[i].name == name) {
            // The last valid request before the switch wins; an unknown name leaves an earlier
            // request standing.
            pending_ = i;
            return;
        }
    }
    runtime().log.error("no scene named \"" + std::string(name) + "\"");
}

void SceneManager::load(int buildIndex) {
    if (buildIndex < 0 || static_cast<size_t>(buildIndex) >= registered_.size()) {
        runtime().log.error("no scene with build index " + std::to_string(buildIndex));
        return;
    }
    pending_ = static_cast<size_t>(buildIndex);
}

void SceneManager::reloadActive() {
    if (active_->buildIndex() < 0) {
        runtime().log.error("the active scene was not loaded by name and cannot be reloaded");
        return;
    }
    pending_ = static_cast<size_t>(active_->buildIndex());
}

std::vector<SceneObject*> SceneManager::rootObjects() const {
    std::vector<SceneObject*> roots;
    for (const auto& object : objects_) {
        if (object->scene() == active_.get() && !object->transform().parent() && !object->dying_) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

const Scene* SceneManager::objectScene(const SceneObject& object) { return object.dying_ ? nullptr : object.scene(); }

SceneObject& SceneManager::createObject(std::string name, Scene* scene) {
    objects_.push_back(std::make_unique<SceneObject>(std::move(name), scene));
    return *objects_.back();
}

// Takes the whole subtree along, so that children don't stay in another scene than their parent.
void SceneManager::moveToScene(SceneObject& object, Scene* scene) {
    object.scene_ = scene;
    for (Transform* child : object.transform().children()) moveToScene(child->object(), scene);
}

void SceneManager::releaseDying() {
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->dying_; });
}

void SceneManager::processPendingLoad() {
    if (!pending_) return;
    const size_t index = *pending_;
    // Cleared before any callback or builder runs, so a load requested by one of them is kept for
    // the next call.
    pending_.reset();
    Runtime& rt = runtime();
    // Must come before active_ is replaced, because rootObjects picks objects by comparing their
    // scene with active_.
    unloadActive();

    // This reference is used only up to the call of build, which may add scenes and so move the
    // elements of registered_.
    const Entry& entry = registered_[index];
    const Builder build = entry.build;  // the builder may register scenes
    active_ = std::make_unique<Scene>(entry.name, static_cast<int>(index), false);
    rt.log.info("loading scene \"" + active_->name() + "\"");
    loadError_.clear();
    rt.lifecycle.beginBatch();
    // A builder that throws doesn't undo the switch: the new scene stays active with what was made
    // so far, and the batch is still closed.
    try {
        build();
    } catch (const std::exception& e) {
        loadError_ = "building scene " + active_->name() + ": " + e.what();
    } catch (...) {
        loadError_ = "building scene " + active_->name() + ": unknown failure";
    }
    if (!loadError_.empty()) rt.log.error(loadError_);
    rt.lifecycle.endBatch();
    rt.trace.record(TraceSink::kSceneLoaded, {{"scene", active_->name()}});
}

// Objects made while the old scene goes (by its disabled or destroyed callbacks) belong to it and
// go with it. Callbacks that keep making objects get a bounded number of rounds.
void SceneManager::unloadActive() {
    constexpr int kUnloadRounds = 16;
    Runtime& rt = runtime();
    for (int round = 0; round < kUnloadRounds; ++round) {
        // Gathered afresh each round, which is how objects made by the callbacks of the previous
        // round are found.
        const std::vector<SceneObject*> roots = rootObjects();
        if (roots.empty()) break;
        for (SceneObject* root : roots) rt.lifecycle.destroyNow(*root);
    }
    const std::vector<SceneObject*> left = rootObjects();
    if (!left.empty()) {
        rt.log.error("scene \"" + active_->name() + "\" kept making objects while it unloaded; " +
                     std::to_string(left.size()) + " dropped without callbacks");
        for (SceneObject* root : left) rt.lifecycle.destroyNow(*root, Lifecycle::DestroyCallbacks::Skip);
    }
    // Freed only after the rounds, so this function doesn't release an object while a list of
    // roots still points to it.
    releaseDying();
}

void SceneManager::clear() {
    // Children first is not needed: the tree links are plain pointers and all go at once.
    objects_.clear();
    // The registered scenes and both Scene objects stay, so scenes can be loaded again afterwards.
    pending_.reset();
    loadError_.clear();
}

}  // namespace engine
