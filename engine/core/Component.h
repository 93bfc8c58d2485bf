#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/ClassInfo.h"
#include "engine/core/Entity.h"

namespace engine {

class SceneObject;
class Transform;
class Routine;
class RoutineHandle;
class Collider;
struct Collision;
struct RoutineEntry;

// Base of everything that sits on a scene object. The engine calls the callbacks below at
// fixed points of the frame; only those a class overrides are ever dispatched to it. Override
// them as public members.
class Component : public Entity {
public:
    ~Component() override;

    // Life cycle, in the order the engine calls them.
    virtual void onCreated() {}
    virtual void onEnabled() {}
    virtual void onStarted() {}
    virtual void onFixedStep() {}
    virtual void onFrameStep() {}
    virtual void onLateStep() {}
    virtual void onPause(bool /*paused*/) {}
    virtual void onQuit() {}
    virtual void onDisabled() {}
    virtual void onDestroyed() {}

    // Contacts, after each physics step. Sent to every created component of both objects that
    // defines them, enabled or not, while its object is active.
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
    virtual void onCollisionStay(const Collision& /*collision*/) {}
    virtual void onCollisionExit(const Collision& /*collision*/) {}
    // A renderer of this object came into or left every camera's view.
    virtual void onBecameVisible() {}
    virtual void onBecameInvisible() {}
    // The animator on this object moved by root motion this frame.
    virtual void onRootMotion() {}

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    const ClassInfo& classInfo() const { return *class_; }
    const std::string& className() const { return class_->name; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, created, and its object active in the hierarchy.
    bool activeAndEnabled() const { return live_; }
    bool hasStarted() const { return started_; }
    bool destroyPending() const { return destroyPending_; }
    bool created() const { return created_; }

    template <typename T>
    T* getComponent() const;

    // Methods by name (registered in the class's describe).
    // Calls the method now; false (and a log line) when no method answers the name.
    bool callMethod(std::string_view method, const MethodArgument& argument = {});
    // Delayed calls in scaled time. They go on while this component is disabled or its object
    // inactive, and end with the component. Several pending calls of one name may coexist.
    void callLater(std::string_view method, float delaySeconds);
    void callRepeating(std::string_view method, float delaySeconds, float intervalSeconds);
    void cancelCalls(std::string_view method);
    void cancelAllCalls();
    bool hasPendingCall(std::string_view method) const;

    // Resumable routines run on this component: the routine runs to its first wait at once.
    // They go on while the component is disabled and end for good when its object is
    // deactivated or destroyed.
    RoutineHandle startRoutine(Routine routine);
    RoutineHandle startRoutine(std::string_view routineName);
    void stopRoutine(const RoutineHandle& routine);
    void stopRoutines(std::string_view routineName);
    void stopAllRoutines();

protected:
    Component() = default;
    // Components are copied through their class's fields (SceneObject::addCopy), never by hand.
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

private:
    friend class Lifecycle;
    friend class SceneObject;
    friend class DispatchList;
    friend class CallScheduler;
    friend class RoutineScheduler;

    SceneObject* object_ = nullptr;
    const ClassInfo* class_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;
    bool started_ = false;
    bool pendingStart_ = false;
    bool destroyPending_ = false;
    bool dying_ = false;
    int32_t dispatchSlots_[3] = {-1, -1, -1};
    // The first of its own delayed calls and routines, kept by their schedulers.
    int32_t firstCall_ = -1;
    RoutineEntry* firstRoutine_ = nullptr;
};

std::string demangledTypeName(const std::type_info& type);

namespace detail {

#define ENGINE_DEFINES(callbackMember, bit)                                                         \
    if constexpr (!std::is_same_v<decltype(&T::callbackMember), decltype(&Component::callbackMember)>) \
        mask |= (bit);

template <typename T>
constexpr unsigned callbacksDefinedBy() {
    unsigned mask = 0;
    ENGINE_DEFINES(onCreated, kCreated)
    ENGINE_DEFINES(onEnabled, kEnabled)
    ENGINE_DEFINES(onStarted, kStarted)
    ENGINE_DEFINES(onFrameStep, kFrameStep)
    ENGINE_DEFINES(onLateStep, kLateStep)
    ENGINE_DEFINES(onFixedStep, kFixedStep)
    ENGINE_DEFINES(onDisabled, kDisabled)
    ENGINE_DEFINES(onDestroyed, kDestroyed)
    ENGINE_DEFINES(onPause, kPause)
    ENGINE_DEFINES(onQuit, kQuit)
    ENGINE_DEFINES(onTriggerEnter, kTriggerEnter)
    ENGINE_DEFINES(onTriggerStay, kTriggerStay)
    ENGINE_DEFINES(onTriggerExit, kTriggerExit)
    ENGINE_DEFINES(onCollisionEnter, kCollisionEnter)
    ENGINE_DEFINES(onCollisionStay, kCollisionStay)
    ENGINE_DEFINES(onCollisionExit, kCollisionExit)
    ENGINE_DEFINES(onBecameVisible, kBecameVisible)
    ENGINE_DEFINES(onBecameInvisible, kBecameInvisible)
    ENGINE_DEFINES(onRootMotion, kRootMotion)
    return mask;
}

#undef ENGINE_DEFINES

template <typename T>
ClassInfo describeClass() {
    ClassInfo info;
    if constexpr (requires { T::kClassName; }) {
        info.name = T::kClassName;
    } else {
        info.name = demangledTypeName(typeid(T));
    }
    info.type = typeid(T);
    info.callbacks = callbacksDefinedBy<T>();
    if constexpr (std::is_default_constructible_v<T>) {
        info.create = [] { return std::unique_ptr<Component>(new T()); };
    }
    if constexpr (requires(ClassBuilder& b) { T::describe(b); }) {
        ClassBuilder builder(info);
        T::describe(builder);
    }
    return info;
}

}  // namespace detail

// The registry entry of a component class, made on first use. A class names itself with
// `static constexpr const char* kClassName` and declares its by-name methods in
// `static void describe(ClassBuilder&)`.
template <typename T>
const ClassInfo& classOf() {
    static_assert(std::is_base_of_v<Component, T>);
    static const ClassInfo& info = ClassRegistry::instance().define(detail::describeClass<T>());
    return info;
}

}  // namespace engine
