/*
 * Turns a component's own calls into requests to the runtime's services: the lifecycle, the
 * delayed calls and the routines, which keep the state and do the work. callMethod and the by-name
 * startRoutine look the name up in the class info first; a miss logs a warning and gives back
 * false or an empty handle. Delayed calls pass their name on unchecked.
 */
#include "engine/core/Component.h"

#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }

void Component::setEnabled(bool enabled) {
    // Setting the value it already has stops here, so the lifecycle hears of real changes only.
    if (enabled == enabled_) return;
    // Stored before the notice, so code run by enabledChanged already reads the new value.
    enabled_ = enabled;
    runtime().lifecycle.enabledChanged(*this);
}

bool Component::callMethod(std::string_view method, const MethodArgument& argument) {
    // The index of the argument's alternative is used as its kind, so ArgumentKind must list the
    // kinds in the same order as MethodArgument.
    const ArgumentKind kind = static_cast<ArgumentKind>(argument.index());
    const Method* found = classInfo().findMethod(method, kind);
    if (!found) {
        runtime().log.warning(className() + " on \"" + object_->name() + "\" has no method \"" + std::string(method) +
                              "\"");
        return false;
    }
    // The method found may take another kind of argument than the one passed; it then gets an
    // empty argument in place of the caller's.
    guarded(this, method, [&] { found->call(*this, found->argument == kind ? argument : MethodArgument{}); });
    return true;
}

void Component::callLater(std::string_view method, float delaySeconds) {
    // An interval that isn't above 0 means a single call.
    runtime().calls.add(*this, method, delaySeconds, -1.0f);
}

void Component::callRepeating(std::string_view method, float delaySeconds, float intervalSeconds) {
    if (intervalSeconds <= 0.0f) {
        runtime().log.warning("repeating call \"" + std::string(method) + "\" needs an interval above 0; called once");
    }
    runtime().calls.add(*this, method, delaySeconds, intervalSeconds);
}

void Component::cancelCalls(std::string_view method) { runtime().calls.cancel(*this, method); }

void Component::cancelAllCalls() { runtime().calls.cancelAll(*this); }

bool Component::hasPendingCall(std::string_view method) const { return runtime().calls.pending(*this, method); }

RoutineHandle Component::startRoutine(Routine routine) { return runtime().routines.start(*this, std::move(routine)); }

RoutineHandle Component::startRoutine(std::string_view routineName) {
    const auto it = classInfo().routines.find(routineName);
    if (it == classInfo().routines.end()) {
        runtime().log.warning(className() + " has no routine \"" + std::string(routineName) + "\"");
        return {};
    }
    // The class's entry makes a new routine bound to this component. The name goes along so that
    // stopRoutines can pick it out later.
    return runtime().routines.start(*this, it->second(*this), std::string(routineName));
}

void Component::stopRoutine(const RoutineHandle& routine) { runtime().routines.stop(routine.serial()); }

void Component::stopRoutines(std::string_view routineName) { runtime().routines.stopNamed(*this, routineName); }

void Component::stopAllRoutines() { runtime().routines.stopAll(*this); }

std::string demangledTypeName(const std::type_info& type) { return demangled(type.name()); }

}  // namespace engine
