#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/input/ActionValue.h"
#include "engine/input/InputEvent.h"

namespace frontend {

// Turns the values the desktop devices give each controller action into the engine's action
// events: started and performed when an action leaves rest, performed when it changes, canceled
// when it comes back to rest. Actions that also move a tracked device's feature (trigger, grip,
// buttons, stick) get a feature event with every change.
class ActionTracker {
public:
    // The value wanted for the action from now on; the device feature behind it takes the same
    // value, or featureValue when one is given.
    void set(const std::string& action, engine::ActionValue value);
    void set(const std::string& action, engine::ActionValue value, engine::ActionValue featureValue);
    // The events of every change since the last call, in the order of the actions' names.
    void emit(std::vector<engine::InputEvent>& out);

    engine::ActionValue value(const std::string& action) const;

private:
    struct Slot {
        engine::ActionValue sent;
        engine::ActionValue wanted;
        engine::ActionValue featureSent;
        engine::ActionValue featureWanted;
    };
    static bool atRest(const engine::ActionValue& value);
    static bool same(const engine::ActionValue& a, const engine::ActionValue& b);

    std::map<std::string, Slot> slots_;
};

}  // namespace frontend
