#pragma once

#include <cstdint>
#include <string_view>

#include "engine/input/InputAction.h"

namespace engine {

// One callback on one phase of an action, removed when the binding ends or is reset. Safe to
// outlive the input system it was made in (a reset engine): it then does nothing. A copy is
// empty, so components that hold bindings stay copyable; the copy binds for itself.
class ActionBinding {
public:
    ActionBinding() = default;
    // Binds to the action of that name in the running engine's input system.
    ActionBinding(std::string_view actionName, ActionPhase phase, ActionCallback callback);
    ~ActionBinding() { reset(); }

    ActionBinding(const ActionBinding&) {}
    ActionBinding& operator=(const ActionBinding&) = delete;
    ActionBinding(ActionBinding&& other) noexcept;
    ActionBinding& operator=(ActionBinding&& other) noexcept;

    void reset();
    // Holds a callback in a live input system.
    bool bound() const;

private:
    InputAction* liveAction() const;

    InputAction* action_ = nullptr;
    ActionPhase phase_ = ActionPhase::Performed;
    int id_ = 0;
    uint64_t generation_ = 0;
};

}  // namespace engine
