/*
 * Stores an action's callbacks by phase and runs them when the action is triggered. trigger checks
 * the phase and value, updates the action's state and then calls dispatch, which works on a
 * snapshot of the callback list. Registration and removal share the same phase check, since the
 * phase is used directly as an array index.
 */
#include "engine/input/InputAction.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/core/World.h"

namespace engine {

const char* phaseName(ActionPhase phase) {
    switch (phase) {
        case ActionPhase::Started: return "started";
        case ActionPhase::Performed: return "performed";
        case ActionPhase::Canceled: return "canceled";
    }
    return "unknown phase";
}

// Relies on the phases being numbered 0, 1, 2 to match the three lists. A negative phase becomes a
// huge index, so the one upper bound check catches it too.
size_t InputAction::slotOf(ActionPhase phase) { return static_cast<size_t>(phase); }

bool InputAction::validPhase(ActionPhase phase) const {
    if (slotOf(phase) < callbacks_.size()) return true;
    log().warning("input action " + name_ + ": unknown phase " + std::to_string(static_cast<int>(phase)) + " refused");
    return false;
}

int InputAction::addCallback(ActionPhase phase, ActionCallback callback) {
    if (!validPhase(phase)) return 0;
    if (!callback) {
        log().warning("input action " + name_ + ": an empty " + phaseName(phase) + " callback was refused");
        return 0;
    }
    // One counter serves all three phases and ids are not reused, so a stale id cannot hit a newer
    // callback.
    const int id = nextId_++;
    callbacks_[slotOf(phase)].push_back({id, std::make_shared<const ActionCallback>(std::move(callback))});
    return id;
}

bool InputAction::removeCallback(ActionPhase phase, int id) {
    if (!validPhase(phase)) return false;
    std::vector<Entry>& list = callbacks_[slotOf(phase)];
    const auto it = std::find_if(list.begin(), list.end(), [id](const Entry& e) { return e.id == id; });
    if (it == list.end()) {
        log().warning("input action " + name_ + ": no " + phaseName(phase) + " callback " + std::to_string(id) +
                      " to remove");
        return false;
    }
    list.erase(it);
    return true;
}

size_t InputAction::callbackCount(ActionPhase phase) const {
    return slotOf(phase) < callbacks_.size() ? callbacks_[slotOf(phase)].size() : 0;
}

void InputAction::trigger(ActionPhase phase, ActionValue value) {
    if (!validPhase(phase)) return;
    if (!value.isFinite()) {
        log().warning("input action " + name_ + ": a value that is not finite was refused");
        return;
    }
    // State changes before the callbacks run, so one that reads the action sees the value of this
    // event.
    value_ = phase == ActionPhase::Canceled ? ActionValue() : value;
    inProgress_ = phase != ActionPhase::Canceled;
    dispatch(phase);
}

void InputAction::dispatch(ActionPhase phase) {
    const std::vector<Entry>& list = callbacks_[slotOf(phase)];
    if (list.empty()) return;
    // The callbacks of this event, fixed before the first runs: they may add or remove others.
    std::vector<std::shared_ptr<const ActionCallback>> current;
    current.reserve(list.size());
    // Shared ownership keeps a callback alive even if it removes itself while running. One removed
    // by an earlier callback still runs for this event.
    for (const Entry& entry : list) current.push_back(entry.callback);
    // The context holds copies: if a callback triggers this action again, the remaining callbacks
    // of the outer event are still told the original value.
    const ActionContext context{name_, phase, value_.scalar, value_.vector};
    const std::string where = "input action " + name_ + " " + phaseName(phase);
    for (const auto& callback : current) guarded(nullptr, where, [&] { (*callback)(context); });
}

}  // namespace engine
