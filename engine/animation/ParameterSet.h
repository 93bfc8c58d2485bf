#pragma once

#include <vector>

#include "engine/animation/AnimatorController.h"

namespace engine {

// One animator's values of its controller's parameters, by the controller's parameter index.
// Every type is held as a double: ints exactly, floats widened, bools and triggers as 0 or 1.
class ParameterSet {
public:
    void reset(const AnimatorController* controller);

    double value(int index) const { return values_[index]; }
    void set(int index, double value) { values_[index] = value; }

    bool allHold(const std::vector<AnimatorController::Condition>& conditions) const;
    // A transition that fires uses up the triggers it tested.
    void consumeTriggers(const std::vector<AnimatorController::Condition>& conditions);

private:
    bool holds(const AnimatorController::Condition& condition) const;

    std::vector<double> values_;
};

}  // namespace engine
