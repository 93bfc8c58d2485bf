/*
 * Ties a callback's registration to the life of an object. The binding keeps a raw pointer to the
 * action, the callback id and the generation of the input system that owns the action. liveAction
 * checks that generation before the pointer is used, so bound and reset never touch an action
 * whose system is gone.
 */
#include "engine/input/ActionBinding.h"

#include <utility>

#include "engine/input/Input.h"

namespace engine {

ActionBinding::ActionBinding(std::string_view actionName, ActionPhase phase, ActionCallback callback) {
    InputSystem& system = input();
    InputAction& action = system.action(actionName);
    id_ = action.addCallback(phase, std::move(callback));
    // A refused callback has id 0; the binding then stays empty and its destructor removes
    // nothing.
    if (id_ == 0) return;
    action_ = &action;
    phase_ = phase;
    generation_ = system.generation();
}

ActionBinding::ActionBinding(ActionBinding&& other) noexcept
    : action_(std::exchange(other.action_, nullptr)),
      phase_(other.phase_),
      id_(std::exchange(other.id_, 0)),
      generation_(std::exchange(other.generation_, 0)) {}

ActionBinding& ActionBinding::operator=(ActionBinding&& other) noexcept {
    if (this != &other) {
        // The callback held so far must go first, or its id would be overwritten and it could no
        // longer be removed.
        reset();
        action_ = std::exchange(other.action_, nullptr);
        phase_ = other.phase_;
        id_ = std::exchange(other.id_, 0);
        generation_ = std::exchange(other.generation_, 0);
    }
    return *this;
}

InputAction* ActionBinding::liveAction() const {
    // The action belongs to the system of that generation; once that system is gone, so is it.
    return action_ && InputSystem::liveWithGeneration(generation_) ? action_ : nullptr;
}

bool ActionBinding::bound() const { return liveAction() != nullptr; }

void ActionBinding::reset() {
    if (InputAction* action = liveAction()) action->removeCallback(phase_, id_);
    action_ = nullptr;
    id_ = 0;
    generation_ = 0;
}

}  // namespace engine
