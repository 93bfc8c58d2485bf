#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ComponentList.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerNotices.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

class EngineSystem;

// The engine's services.
Time& time();
Log& log();
PlayerNotices& playerNotices();
Random& randomSource();
SceneManager& scenes();

// Objects.
SceneObject& createObject(std::string name);
// A deep copy of the object tree, named "<name>(Clone)". Its created and enabled callbacks
// (when it is active) run before this returns.
SceneObject& instantiate(const SceneObject& original, Transform* parent = nullptr, bool keepWorldPose = false);
SceneObject& instantiate(const SceneObject& original, Vec3 position, Quat rotation, Transform* parent = nullptr);
// Deferred to the end of the frame (or of the first frame the delay has passed).
void destroy(SceneObject& object, float delaySeconds = 0.0f);
void destroy(Component& component, float delaySeconds = 0.0f);
// Keeps a root object and its tree across scene loads.
void keepAcrossLoads(SceneObject& object);

// Finds see active objects only: the active scene's in creation order, then the kept ones.
SceneObject* findObject(std::string_view name);
SceneObject* findObjectWithTag(std::string_view tag);
std::vector<SceneObject*> findObjectsWithTag(std::string_view tag);

namespace detail {

template <typename T>
bool isA(const Component& component) {
    return dynamic_cast<const T*>(&component) != nullptr;
}

template <typename T>
T& as(Component& component) {
    if constexpr (std::is_base_of_v<Component, T>) {
        return static_cast<T&>(component);
    } else {
        return dynamic_cast<T&>(component);
    }
}

// The world's list of the components that pass the test.
ComponentList& componentsOfKind(ComponentList::Test test);

}  // namespace detail

// Components by type (T or a subclass) on active objects, in the find order, from the lists the
// world keeps: no walk over the objects.
template <typename T, typename Visit>
void forEachComponent(Visit&& visit) {
    detail::componentsOfKind(&detail::isA<T>).visitActive([&visit](Component& c) {
        visit(detail::as<T>(c));
        return true;
    });
}

// The first for which the test holds.
template <typename T, typename Test>
T* findComponent(Test&& test) {
    T* found = nullptr;
    detail::componentsOfKind(&detail::isA<T>).visitActive([&](Component& c) {
        T& candidate = detail::as<T>(c);
        if (test(candidate)) found = &candidate;
        return found == nullptr;
    });
    return found;
}

template <typename T>
T* findComponent() {
    return findComponent<T>([](const T&) { return true; });
}

template <typename T>
std::vector<T*> findComponents() {
    std::vector<T*> found;
    forEachComponent<T>([&found](T& c) { found.push_back(&c); });
    return found;
}

// The frame: advances time by the real frame time and runs every step of one frame.
void runFrame(float realDeltaSeconds);

// Application.
void quitApplication();  // quit callbacks now; the host loop ends after this frame
bool quitRequested();
void setApplicationPaused(bool paused);

// Subsystems taking part in the frame (not owned; forgotten on reset).
void addSystem(EngineSystem& system);
void removeSystem(EngineSystem& system);

// Resets every engine singleton and static, then runs the reset hooks (game singletons).
void resetEngine();
// Hooks stay registered across resets.
void addResetHook(std::function<void()> hook);

}  // namespace engine
