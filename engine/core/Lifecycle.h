#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/DispatchList.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;
class SceneObject;

// Drives every component through created, enabled, started, disabled and destroyed, and
// keeps the per-frame dispatch lists in step with it.
class Lifecycle {
public:
    DispatchList fixedSteps{DispatchList::Fixed};
    DispatchList frameSteps{DispatchList::Frame};
    DispatchList lateSteps{DispatchList::Late};

    // Inside a batch, the created and enabled callbacks of everything that comes alive wait for
    // the end of the batch and then run in execution order (a scene load, an instantiation).
    void beginBatch() { ++batchDepth_; }
    void endBatch();

    void componentAttached(Component& component);
    void enabledChanged(Component& component);
    // Recomputes active-in-hierarchy below (and including) the object, with every callback
    // that follows from it.
    void refreshActivity(SceneObject& object);

    void runPendingStarts();

    void requestDestroy(SceneObject& object, float delaySeconds);
    void requestDestroy(Component& component, float delaySeconds);
    // Carries out the destroys that are due; the destroyed callbacks run here.
    void processDestroys();
    enum class DestroyCallbacks { Run, Skip };
    // Destroys at once (scene unload); Skip frees the tree without calling back into it.
    void destroyNow(SceneObject& object, DestroyCallbacks callbacks = DestroyCallbacks::Run);

    // Grows with every change of which objects are active, of the hierarchy and of which
    // components are on an object or enabled, so what is worked out from the scene's shape (the
    // UI's hit order) can tell when to work it out again.
    uint64_t shapeVersion() const { return shapeVersion_; }
    void noteShapeChange() { ++shapeVersion_; }

    void callPause(bool paused);
    void callQuit();

    void clear();

private:
    void create(Component& component);
    void syncLive(Component& component);
    // Off every dispatch list and the pending starts, without callbacks.
    void unlist(Component& component);
    void collectActivity(SceneObject& object, bool parentActive, std::vector<Component*>& changed);
    void destroyComponentNow(Component& component);
    void callEveryLive(Callback callback, std::string_view where, const std::function<void(Component&)>& call);
    void markSubtreeDestroying(SceneObject& object, std::vector<SceneObject*>& subtree);

    int batchDepth_ = 0;
    uint64_t shapeVersion_ = 0;
    std::vector<Ref<Component>> batch_;
    std::vector<Ref<Component>> pendingStarts_;

    struct PendingDestroy {
        Ref<SceneObject> object;
        Ref<Component> component;
        double due = 0.0;
    };
    std::vector<PendingDestroy> pendingDestroys_;
};

}  // namespace engine
