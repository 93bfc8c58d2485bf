/*
 * Owns the single Runtime and offers the engine's services, object calls and frame loop as free
 * functions over it. The Runtime is made on first use and replaced by resetEngine, so a reference
 * taken from it does not outlive a reset. runFrame fixes the order of a frame: fixed steps, input,
 * frame steps, resource loads, timed calls and routines, animation, late steps, presentation, then
 * destruction and scene loading. Destroy requests are handed to the lifecycle and carried out near
 * the end of that sequence.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/core/ObjectCopy.h"
#include "engine/data/Resources.h"
#include "engine/device/Device.h"
#include "engine/core/Guard.h"
#include "engine/core/Layers.h"
#include "engine/core/Link.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

// Hands out the owning pointer itself, not the Runtime, so that resetEngine can put a new one in
// its place.
std::unique_ptr<Runtime>& runtimeSlot() {
    // The entity table is made first so that it outlives the runtime at exit.
    static std::unique_ptr<Runtime> slot = (entityTable(), std::make_unique<Runtime>());
    return slot;
}

// Kept outside the Runtime, which is how the hooks outlast its replacement. As a function-local
// static the list exists as soon as another file's static initialiser registers a hook.
std::vector<std::function<void()>>& resetHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

}  // namespace

Runtime& runtime() { return *runtimeSlot(); }

// Rethrows the failure to sort it by type, so the pointer must not be null. With a component the
// line reads like: Door.onOpen on "Gate": message.
void reportFailure(const Component* component, std::string_view where, std::exception_ptr failure) {
    std::string message;
    try {
        std::rethrow_exception(failure);
    } catch (const MissingLink& e) {
        // A repeat of a missing link already reported ends here, which keeps a component that
        // fails at every step from filling the log.
        if (!firstReportOf(e)) return;
        message = e.what();
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "unknown failure";
    }
    std::string text;
    if (component) {
        text = component->className() + "." + std::string(where) + " on \"" + component->object().name() + "\": ";
    } else {
        text = std::string(where) + ": ";
    }
    runtime().log.error(text + message);
}

Time& time() { return runtime().time; }
Log& log() { return runtime().log; }
PlayerNotices& playerNotices() { return runtime().notices; }
Random& randomSource() { return runtime().random; }
SceneManager& scenes() { return runtime().scenes; }
TraceSink& trace() { return runtime().trace; }

ComponentList& detail::componentsOfKind(ComponentList::Test test) { return runtime().components.list(test); }

SceneObject& createObject(std::string name) {
    Runtime& rt = runtime();
    SceneObject& object = rt.scenes.createObject(std::move(name), &rt.scenes.activeScene());
    rt.lifecycle.refreshActivity(object);
    return object;
}

namespace {

struct Pose {
    Vec3 position;
    Quat rotation;
};

// The copy is placed (and posed, when a pose is given) inside one batch, so its created and
// enabled callbacks see where it stands.
SceneObject& instantiateTree(const SceneObject& original, Transform* parent, bool keepWorldPose, const Pose* pose) {
    Runtime& rt = runtime();
    // A copy joins its parent's scene, whichever scene is active.
    Scene* scene = parent ? parent->object().scene() : &rt.scenes.activeScene();
    rt.lifecycle.beginBatch();
    SceneObject* copy = nullptr;
    try {
        copy = &copyObjectTree(original);
    } catch (...) {
        // The batch has to be closed on this path too, or it would stay open after the exception
        // has left.
        rt.lifecycle.endBatch();
        throw;
    }
    copy->setName(original.name() + "(Clone)");
    SceneManager::moveToScene(*copy, scene);
    if (parent) {
        copy->transform().setParent(parent, keepWorldPose);
    } else {
        rt.lifecycle.refreshActivity(*copy);
    }
    // Set after parenting because these setters take world values. With an unrotated, unscaled
    // parent at x = 10 and a pose at x = 3, the copy ends at world x = 3; posed before setParent,
    // it would keep 3 as its local value and end at 13.
    if (pose) {
        copy->transform().setPosition(pose->position);
        copy->transform().setRotation(pose->rotation);
    }
    rt.lifecycle.endBatch();
    return *copy;
}

}  // namespace

SceneObject& instantiate(const SceneObject& original, Transform* parent, bool keepWorldPose) {
    return instantiateTree(original, parent, keepWorldPose, nullptr);
}

SceneObject& instantiate(const SceneObject& original, Vec3 position, Quat rotation, Transform* parent) {
    const Pose pose{position, rotation};
    // Keeping the world pose would be wasted work here, since the given pose replaces position and
    // rotation anyway.
    return instantiateTree(original, parent, false, &pose);
}

void destroy(SceneObject& object, float delaySeconds) { runtime().lifecycle.requestDestroy(object, delaySeconds); }

void destroy(Component& component, float delaySeconds) {
    runtime().lifecycle.requestDestroy(component, delaySeconds);
}

void keepAcrossLoads(SceneObject& object) {
    if (object.transform().parent()) {
        runtime().log.warning("only a root object can be kept across scene loads: \"" + object.name() + "\"");
        return;
    }
    // An object that belongs to no scene is left as it is.
    if (object.scene()) SceneManager::moveToScene(object, &runtime().scenes.keptScene());
}

SceneObject* findObject(std::string_view name) {
    SceneObject* found = nullptr;
    scenes().visitObjects([&](SceneObject& o) {
        // The visitor's result says whether to go on, so the walk ends at the first match.
        if (o.activeInHierarchy() && o.name() == name) found = &o;
        return found == nullptr;
    });
    return found;
}

SceneObject* findObjectWithTag(std::string_view tag) {
    SceneObject* found = nullptr;
    scenes().visitObjects([&](SceneObject& o) {
        if (o.activeInHierarchy() && o.hasTag(tag)) found = &o;
        return found == nullptr;
    });
    return found;
}

std::vector<SceneObject*> findObjectsWithTag(std::string_view tag) {
    std::vector<SceneObject*> found;
    scenes().visitObjects([&](SceneObject& o) {
        if (o.activeInHierarchy() && o.hasTag(tag)) found.push_back(&o);
        return true;
    });
    return found;
}

namespace {

// Over a copy: a hook may bring a new service into being. The copy's storage is kept from call
// to call (taken out meanwhile, so a call inside a hook makes its own).
void forEachSystem(Runtime& rt, void (EngineSystem::*hook)()) {
    std::vector<EngineSystem*> systems = std::move(rt.systemsInStep);
    systems = rt.systems;
    // A system added by one of these hooks is not in the copy; it is first reached by the next
    // forEachSystem call, often in the same frame.
    for (EngineSystem* system : systems) (system->*hook)();
    rt.systemsInStep = std::move(systems);
}

}  // namespace

void runFrame(float realDeltaSeconds) {
    Runtime& rt = runtime();
    rt.time.beginFrame(realDeltaSeconds);

    // May be zero or several, depending on the time gathered so far.
    const int fixedSteps = rt.time.takeDueFixedSteps();
    for (int i = 0; i < fixedSteps; ++i) {
        // Repeated for each step, so that a component made during one fixed step is started before
        // the next.
        rt.lifecycle.runPendingStarts();
        rt.time.setInFixedStep(true);
        rt.lifecycle.fixedSteps.dispatch("fixed step", [](Component& c) { c.onFixedStep(); });
        forEachSystem(rt, &EngineSystem::fixedStep);
        // Cleared before the routines resume, so they do not run as part of the fixed step.
        rt.time.setInFixedStep(false);
        rt.routines.resumeAfterFixedStep();
    }

    forEachSystem(rt, &EngineSystem::dispatchInput);

    // Catches components made by the last fixed step or by input, before their first frame step.
    rt.lifecycle.runPendingStarts();
    rt.lifecycle.frameSteps.dispatch("frame step", [](Component& c) { c.onFrameStep(); });

    if (rt.resourcesMade()) rt.resources().completeAsyncLoads(rt.time.frameCount());
    rt.calls.runDue();
    rt.routines.resumeDue();

    forEachSystem(rt, &EngineSystem::animate);

    // Late steps see what frame steps, routines and animation did to the scene, and can still
    // change it before it is presented.
    rt.lifecycle.lateSteps.dispatch("late step", [](Component& c) { c.onLateStep(); });

    forEachSystem(rt, &EngineSystem::present);

    rt.routines.resumeAtEndOfFrame();
    rt.lifecycle.processDestroys();
    if (rt.scenes.loadPending()) {
        rt.scenes.processPendingLoad();
        rt.lifecycle.processDestroys();  // those asked for while the new scene was created
    }
    rt.flushPreferencesAtFrameEnd();
    forEachSystem(rt, &EngineSystem::endFrame);
}

void quitApplication() {
    Runtime& rt = runtime();
    if (rt.quitRequested) return;
    // Set before the callbacks run, so a quit callback that calls quitApplication again returns at
    // once.
    rt.quitRequested = true;
    rt.lifecycle.callQuit();
    // Saved after the callbacks, so preferences they write are included.
    rt.savePreferences();
    rt.device().requestQuit();
}

bool quitRequested() { return runtime().quitRequested; }

void setApplicationPaused(bool paused) {
    // Told first, so that what the pause callbacks store is part of the save below.
    runtime().lifecycle.callPause(paused);
    if (paused) runtime().savePreferences();
}

void addSystem(EngineSystem& system) { runtime().addSystem(system); }

void removeSystem(EngineSystem& system) { std::erase(runtime().systems, &system); }

void resetEngine() {
    std::unique_ptr<Runtime>& slot = runtimeSlot();
    // Runs while the slot still holds the old Runtime, so code called from the teardown can reach
    // it through runtime().
    slot->teardown();
    slot = std::make_unique<Runtime>();
    Layers::reset();
    ClassRegistry::instance().resetPriorities();
    // Last, so the hooks find the new Runtime and the reset registries. The list is walked in
    // place: a hook must not call addResetHook, as growing the list could move it under this loop.
    for (const auto& hook : resetHooks()) hook();
}

void addResetHook(std::function<void()> hook) { resetHooks().push_back(std::move(hook)); }

}  // namespace engine
