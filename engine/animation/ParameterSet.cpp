/*
 * Holds the values that transition conditions are tested against. Conditions index straight into
 * values_, so reset must first have run with the controller they belong to; a null controller
 * leaves the set empty.
 */
#include "engine/animation/ParameterSet.h"

namespace engine {

void ParameterSet::reset(const AnimatorController* controller) {
    values_.clear();
    if (!controller) return;
    for (const AnimatorController::Parameter& p : controller->parameters()) values_.push_back(p.defaultValue);
}

bool ParameterSet::holds(const AnimatorController::Condition& condition) const {
    const double v = values_[condition.parameter];
    switch (condition.test) {
        case ConditionTest::Greater:
            return v > condition.threshold;
        case ConditionTest::Less:
            return v < condition.threshold;
        case ConditionTest::Equals:
            // Exact comparison, with no tolerance for rounding in float parameters.
            return v == condition.threshold;
        case ConditionTest::NotEqual:
            return v != condition.threshold;
        case ConditionTest::True:
        case ConditionTest::Set:
            return v != 0.0;
        case ConditionTest::False:
            return v == 0.0;
    }
    return false;
}

// An empty list holds, so a transition without conditions is free to fire.
bool ParameterSet::allHold(const std::vector<AnimatorController::Condition>& conditions) const {
    for (const AnimatorController::Condition& c : conditions) {
        if (!holds(c)) return false;
    }
    return true;
}

void ParameterSet::consumeTriggers(const std::vector<AnimatorController::Condition>& conditions) {
    for (const AnimatorController::Condition& c : conditions) {
        // Only parameters tested with Set are cleared; a bool tested with True keeps its value.
        if (c.test == ConditionTest::Set) values_[c.parameter] = 0.0;
    }
}

}  // namespace engine
