#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/input/ActionContext.h"
#include "engine/input/ActionValue.h"
#include "engine/math/Vec2.h"

namespace engine {

using ActionCallback = std::function<void(const ActionContext&)>;

// A named controller action ("RightTrigger", "LeftStick") with its current value and the
// callbacks of its three phases. Callbacks of one event run in the order they were added; one
// added or removed while an event is being dispatched takes effect from the next event.
class InputAction {
public:
    // A value at or above this reads as pressed.
    static constexpr float kPressPoint = 0.5f;

    explicit InputAction(std::string name) : name_(std::move(name)) {}
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& name() const { return name_; }

    // float, Vec2 or bool (pressed).
    template <typename T>
    T value() const {
        if constexpr (std::is_same_v<T, float>) {
            return value_.scalar;
        } else if constexpr (std::is_same_v<T, Vec2>) {
            return value_.vector;
        } else {
            static_assert(std::is_same_v<T, bool>, "an action reads as float, Vec2 or bool");
            return isPressed();
        }
    }
    Vec2 readVec2() const { return value_.vector; }
    bool isPressed() const { return value_.scalar >= kPressPoint; }
    // Between started (or performed) and canceled.
    bool inProgress() const { return inProgress_; }

    // Ids are positive and unique within this action; an empty callback is refused (id 0).
    int addStarted(ActionCallback callback) { return addCallback(ActionPhase::Started, std::move(callback)); }
    int addPerformed(ActionCallback callback) { return addCallback(ActionPhase::Performed, std::move(callback)); }
    int addCanceled(ActionCallback callback) { return addCallback(ActionPhase::Canceled, std::move(callback)); }
    bool removeStarted(int id) { return removeCallback(ActionPhase::Started, id); }
    bool removePerformed(int id) { return removeCallback(ActionPhase::Performed, id); }
    bool removeCanceled(int id) { return removeCallback(ActionPhase::Canceled, id); }
    int addCallback(ActionPhase phase, ActionCallback callback);
    // False (and a log line) for an id this phase does not hold.
    bool removeCallback(ActionPhase phase, int id);
    size_t callbackCount(ActionPhase phase) const;

    // Takes the value (zero when canceled) and runs the phase's callbacks now, each behind its
    // own failure boundary. A value that is not finite is refused with a log line.
    void trigger(ActionPhase phase, ActionValue value);

private:
    struct Entry {
        int id = 0;
        std::shared_ptr<const ActionCallback> callback;
    };
    static size_t slotOf(ActionPhase phase);
    bool validPhase(ActionPhase phase) const;
    void dispatch(ActionPhase phase);

    std::string name_;
    ActionValue value_;
    bool inProgress_ = false;
    int nextId_ = 1;
    std::array<std::vector<Entry>, 3> callbacks_;
};

const char* phaseName(ActionPhase phase);

}  // namespace engine
