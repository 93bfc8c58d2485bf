/*
 * Moves components in and out of the live state: attaching, enabling, activating and destroying
 * lead to syncLive, which compares the state a component should have with live_ and acts on a
 * difference. A component going live for the first time waits in pendingStarts_ until
 * runPendingStarts calls started and puts it on the step lists; after that it rejoins them
 * directly. Callbacks may change the scene, so the loops that run them walk separate lists of Ref
 * and look each component up again. Destroy requests queue until processDestroys.
 */
#include "engine/core/Lifecycle.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Guard.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {

void sortForExecution(std::vector<Ref<Component>>& components) {
    // Empty references go first because the comparison dereferences both sides. The stable sort
    // keeps components of equal rank in the order they were added.
    std::erase_if(components, [](const Ref<Component>& c) { return !c; });
    std::stable_sort(components.begin(), components.end(),
                     [](const Ref<Component>& a, const Ref<Component>& b) { return runsBefore(*a.get(), *b.get()); });
}

}  // namespace

void Lifecycle::endBatch() {
    // Batches nest, and only the outermost end does the work: two begins and two ends count 1, 2,
    // 1, 0.
    if (--batchDepth_ > 0) return;
    // The list is moved out so that a callback that opens a batch of its own fills a fresh batch_
    // instead of the one being walked.
    std::vector<Ref<Component>> batch = std::move(batch_);
    batch_.clear();
    sortForExecution(batch);
    for (const Ref<Component>& ref : batch) {
        Component* c = ref.get();
        if (!c) continue;
        // Checked at its turn, since an earlier callback in this loop may have deactivated the
        // object or destroyed the component.
        if (!c->created_ && c->object().activeInHierarchy() && !c->dying_) create(*c);
        if (c->created_) syncLive(*c);
    }
}

void Lifecycle::componentAttached(Component& component) {
    noteShapeChange();
    if (!component.object().activeInHierarchy()) return;  // created at its object's first activation
    if (batchDepth_ > 0) {
        batch_.emplace_back(component);
        return;
    }
    create(component);
    syncLive(component);
}

void Lifecycle::enabledChanged(Component& component) {
    noteShapeChange();
    if (component.created_) syncLive(component);
}

void Lifecycle::create(Component& component) {
    // Set before the callback, so one that throws still counts as created and is not run again by
    // a later batch.
    component.created_ = true;
    if (component.classInfo().defines(kCreated)) {
        guarded(&component, "created", [&] { component.onCreated(); });
    }
}

void Lifecycle::syncLive(Component& c) {
    const bool live = c.created_ && c.enabled_ && !c.dying_ && c.object().activeInHierarchy();
    if (live == c.live_) return;
    // Set before the callbacks: if onEnabled switches the component off, the nested syncLive sees
    // a live component, runs its disabled callback and clears live_, and the check below then
    // stops this call.
    c.live_ = live;
    const ClassInfo& info = c.classInfo();
    if (live) {
        if (info.defines(kEnabled)) guarded(&c, "enabled", [&] { c.onEnabled(); });
        if (!c.live_) return;  // it switched itself off again
        if (!c.started_) {
            if (!c.pendingStart_) {
                c.pendingStart_ = true;
                pendingStarts_.emplace_back(c);
            }
        } else {
            if (info.defines(kFixedStep)) fixedSteps.add(c);
            if (info.defines(kFrameStep)) frameSteps.add(c);
            if (info.defines(kLateStep)) lateSteps.add(c);
        }
    } else {
        unlist(c);
        if (info.defines(kDisabled)) guarded(&c, "disabled", [&] { c.onDisabled(); });
    }
}

void Lifecycle::unlist(Component& c) {
    c.live_ = false;
    c.pendingStart_ = false;
    fixedSteps.remove(c);
    frameSteps.remove(c);
    lateSteps.remove(c);
}

void Lifecycle::runPendingStarts() {
    // A started callback can bring further components to life; the loop goes round until their
    // starts have run too.
    while (!pendingStarts_.empty()) {
        std::vector<Ref<Component>> starting = std::move(pendingStarts_);
        pendingStarts_.clear();
        sortForExecution(starting);
        for (const Ref<Component>& ref : starting) {
            Component* c = ref.get();
            // A component switched off and on before its start is listed twice, because unlist
            // clears the flag but leaves the entry. The first entry clears the flag again and the
            // second is skipped here.
            if (!c || !c->pendingStart_) continue;
            c->pendingStart_ = false;
            if (!c->live_ || c->destroyPending_ || c->object().destroyPendingInHierarchy()) continue;
            c->started_ = true;
            if (c->classInfo().defines(kStarted)) guarded(c, "started", [&] { c->onStarted(); });
            if (c->live_) {
                if (c->classInfo().defines(kFixedStep)) fixedSteps.add(*c);
                if (c->classInfo().defines(kFrameStep)) frameSteps.add(*c);
                if (c->classInfo().defines(kLateStep)) lateSteps.add(*c);
            }
        }
    }
}

void Lifecycle::refreshActivity(SceneObject& object) {
    noteShapeChange();
    const Transform* parent = object.transform().parent();
    // A root object counts as active only while it belongs to a scene.
    const bool parentActive = parent ? parent->object().activeInHierarchy() : object.scene() != nullptr;
    const bool wasActive = object.activeInHierarchy();
    std::vector<Component*> changed;
    collectActivity(object, parentActive, changed);
    if (object.activeInHierarchy() == wasActive) return;
    if (object.activeInHierarchy()) {
        // The batch puts the callbacks of the whole subtree into execution order. Inside an outer
        // batch they wait for that one to end, while the deactivation below runs at once.
        beginBatch();
        for (Component* c : changed) batch_.emplace_back(*c);
        endBatch();
        return;
    }
    std::vector<Ref<Component>> leaving(changed.begin(), changed.end());
    for (const Ref<Component>& ref : leaving) {
        if (Component* c = ref.get()) {
            syncLive(*c);
            // Routines end when the object goes inactive, after the disabled callback. Merely
            // disabling a component, through enabledChanged, does not stop them here.
            runtime().routines.stopAll(*c);
        }
    }
}

void Lifecycle::collectActivity(SceneObject& object, bool parentActive, std::vector<Component*>& changed) {
    const bool active = parentActive && object.activeSelf_ && !object.dying_;
    // Children depend on this object's state and their own flags, so if this state is unchanged
    // nothing below it changes and the walk can stop.
    if (active == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = active;
    for (const auto& c : object.components_) changed.push_back(c.get());
    for (Transform* child : object.transform().children()) collectActivity(child->object(), active, changed);
}

void Lifecycle::requestDestroy(SceneObject& object, float delaySeconds) {
    // Without a delay the mark is set at once, which keeps runPendingStarts from starting
    // components under the object before processDestroys reaches it.
    if (delaySeconds <= 0.0f) object.destroyPending_ = true;
    pendingDestroys_.push_back({Ref<SceneObject>(object), {}, runtime().time.preciseSinceStart() + delaySeconds});
}

void Lifecycle::requestDestroy(Component& component, float delaySeconds) {
    if (delaySeconds <= 0.0f) component.destroyPending_ = true;
    pendingDestroys_.push_back({{}, Ref<Component>(component), runtime().time.preciseSinceStart() + delaySeconds});
}

void Lifecycle::processDestroys() {
    const double now = runtime().time.preciseSinceStart();
    // Destroyed callbacks may request more destroys. Those already due at the time in now are
    // taken by the next pass of this same call; later ones stay queued.
    for (;;) {
        std::vector<PendingDestroy> due;
        std::erase_if(pendingDestroys_, [&](const PendingDestroy& d) {
            if (d.due > now) return false;
            due.push_back(d);
            return true;
        });
        if (due.empty()) break;
        for (const PendingDestroy& d : due) {
            if (SceneObject* o = d.object.get()) destroyNow(*o);
            if (Component* c = d.component.get()) destroyComponentNow(*c);
        }
        runtime().scenes.releaseDying();
    }
}

void Lifecycle::markSubtreeDestroying(SceneObject& object, std::vector<SceneObject*>& subtree) {
    object.dying_ = true;
    object.destroyPending_ = true;
    subtree.push_back(&object);
    for (Transform* child : object.transform().children()) markSubtreeDestroying(child->object(), subtree);
}

void Lifecycle::destroyNow(SceneObject& object, DestroyCallbacks callbacks) {
    if (object.dying_) return;
    noteShapeChange();
    std::vector<SceneObject*> subtree;
    // The whole subtree is marked before a callback runs, so a callback that destroys a child of
    // this tree returns early at the dying_ check.
    markSubtreeDestroying(object, subtree);
    std::vector<Ref<Component>> components;
    for (SceneObject* o : subtree) {
        o->activeInHierarchy_ = false;
        for (const auto& c : o->components_) components.emplace_back(*c);
    }
    const bool run = callbacks == DestroyCallbacks::Run;
    for (const Ref<Component>& ref : components) {
        if (Component* c = ref.get()) {
            c->dying_ = true;
            if (run) {
                syncLive(*c);
            } else {
                unlist(*c);
            }
            runtime().routines.stopAll(*c);
            runtime().calls.cancelAll(*c);
        }
    }
    // A second loop, so that the disabled callbacks of the whole tree have run before the first
    // destroyed callback. Components that were never created get no destroyed callback.
    for (const Ref<Component>& ref : components) {
        Component* c = ref.get();
        if (run && c && c->created_ && c->classInfo().defines(kDestroyed)) {
            guarded(c, "destroyed", [&] { c->onDestroyed(); });
        }
    }
    // Detached last, so the callbacks above still find the object under its parent.
    object.transform().detachFromParent();
}

void Lifecycle::destroyComponentNow(Component& component) {
    if (component.dying_) return;
    noteShapeChange();
    component.dying_ = true;
    syncLive(component);
    runtime().routines.stopAll(component);
    runtime().calls.cancelAll(component);
    if (component.created_ && component.classInfo().defines(kDestroyed)) {
        guarded(&component, "destroyed", [&] { component.onDestroyed(); });
    }
    SceneObject& owner = component.object();
    // This frees the component, so the reference must not be used afterwards; that is why the
    // owner is fetched beforehand.
    std::erase_if(owner.components_, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

void Lifecycle::callEveryLive(Callback callback, std::string_view where, const std::function<void(Component&)>& call) {
    std::vector<Ref<Component>> targets;
    runtime().scenes.visitObjects([&](SceneObject& o) {
        for (const auto& c : o.components()) {
            if (c->activeAndEnabled() && c->classInfo().defines(callback)) targets.emplace_back(*c);
        }
        return true;
    });
    // Only existence is checked again: a component that an earlier callback of this round disabled
    // is still called.
    for (const Ref<Component>& ref : targets) {
        if (Component* c = ref.get()) guarded(c, where, [&] { call(*c); });
    }
}

void Lifecycle::callPause(bool paused) {
    callEveryLive(kPause, "pause", [paused](Component& c) { c.onPause(paused); });
}

void Lifecycle::callQuit() {
    callEveryLive(kQuit, "quit", [](Component& c) { c.onQuit(); });
}

// Empties the lists without running callbacks. shapeVersion_ keeps its value, so results worked
// out before the clear do not match a version counted anew from 0.
void Lifecycle::clear() {
    fixedSteps.clear();
    frameSteps.clear();
    lateSteps.clear();
    batch_.clear();
    pendingStarts_.clear();
    pendingDestroys_.clear();
    batchDepth_ = 0;
}

}  // namespace engine
