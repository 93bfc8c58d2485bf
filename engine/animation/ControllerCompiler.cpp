/*
 * Turns a controller description into the indexed form that is played, refusing it at the first
 * fault with a Failure that says where the fault is. Parameters are checked and stored first, then
 * each layer's states, then its default state and transitions, since each step looks up names that
 * the earlier ones stored. Names become positions in the parameter and state lists, so those lists
 * must keep their order afterwards. Events are sorted by time on the way.
 */
#include "engine/animation/ControllerCompiler.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <set>

#include "engine/core/Failure.h"

namespace engine {

namespace {

using Controller = AnimatorController;

// Callers extend the place as they go down, so a message reads like: layer "Base": state "Run":
// "length" must be a number above 0.
[[noreturn]] void fail(const std::string& where, const std::string& what) { throw Failure(where + ": " + what); }

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

bool finite(double value) { return std::isfinite(value); }

// Out of float range reads as infinity, which every range check refuses.
float toFloat(double value) {
    // NaN fails this comparison too and so becomes infinity. 1e39 takes the same path, because
    // casting a double beyond float range is undefined behaviour.
    return std::fabs(value) <= FLT_MAX ? static_cast<float>(value) : static_cast<float>(HUGE_VAL);
}

// 3.0 passes and 3.5 does not. NaN is unequal to itself and infinity fails the range, so a value
// that passes can be cast to a 32-bit int.
bool whole32(double value) { return value == std::floor(value) && value >= INT32_MIN && value <= INT32_MAX; }

bool numericTest(ConditionTest test) {
    return test == ConditionTest::Greater || test == ConditionTest::Less || test == ConditionTest::Equals ||
           test == ConditionTest::NotEqual;
}

// Numeric tests go with int and float, True and False with bool, and Set with triggers alone.
bool testFits(ConditionTest test, ParameterType type) {
    switch (type) {
        case ParameterType::Int:
        case ParameterType::Float:
            return numericTest(test);
        case ParameterType::Bool:
            return test == ConditionTest::True || test == ConditionTest::False;
        case ParameterType::Trigger:
            return test == ConditionTest::Set;
    }
    return false;
}

// One run over one description. The constructor fills the parameter list, and layers() then only
// reads it, so an index handed out while compiling stays valid in the finished controller.
class Compilation {
public:
    // Parameters come first: states and conditions refer to them.
    explicit Compilation(const ControllerDescription& description) : description_(description) {
        std::set<std::string, std::less<>> names;
        for (const ParameterDescription& p : description_.parameters) {
            const std::string where = "parameter " + inQuotes(p.name);
            if (p.name.empty()) fail("a parameter", "the name must not be empty");
            // insert reports false when the name is already in the set, which catches the second
            // use.
            if (!names.insert(p.name).second) fail(where, "the name is used twice");
            checkDefault(p, where);
            // Narrowed to float so that the default equals what a float can hold: 0.1 is stored as
            // 0.10000000149. The other types are whole numbers, which a double holds exactly.
            const double value = p.type == ParameterType::Float ? toFloat(p.defaultValue) : p.defaultValue;
            parameters_.push_back({p.name, p.type, value});
        }
    }

    const std::vector<Controller::Parameter>& parameters() const { return parameters_; }

    std::vector<Controller::Layer> layers() const {
        if (description_.layers.empty()) fail("the controller", "it needs at least one layer");
        std::set<std::string, std::less<>> names;
        std::vector<Controller::Layer> result;
        for (const LayerDescription& layer : description_.layers) {
            const std::string where = "layer " + inQuotes(layer.name);
            if (layer.name.empty()) fail("a layer", "the name must not be empty");
            if (!names.insert(layer.name).second) fail(where, "the name is used twice");
            result.push_back(compileLayer(layer, where));
        }
        return result;
    }

private:
    static void checkDefault(const ParameterDescription& p, const std::string& where) {
        const double v = p.defaultValue;
        // An int of 2147483648 or a float of 1e39 is refused, a bool must be exactly 0 or 1, and a
        // trigger must stay at 0. NaN fits no type.
        const bool fits =
            (p.type == ParameterType::Int && whole32(v)) || (p.type == ParameterType::Float && finite(toFloat(v))) ||
            (p.type == ParameterType::Bool && (v == 0.0 || v == 1.0)) || (p.type == ParameterType::Trigger && v == 0.0);
        if (!fits) fail(where, "the default does not fit the parameter's type");
    }

    int parameterIndex(const std::string& name) const {
        for (size_t i = 0; i < parameters_.size(); ++i) {
            if (parameters_[i].name == name) return static_cast<int>(i);
        }
        return -1;
    }

    // All states are compiled before any transition, so a transition may lead to a state listed
    // after its source.
    Controller::Layer compileLayer(const LayerDescription& layer, const std::string& where) const {
        // The finite test is needed for NaN, which is neither below 0 nor above 1 and would pass
        // the two comparisons.
        if (!finite(layer.weight) || layer.weight < 0.0f || layer.weight > 1.0f)
            fail(where, "\"weight\" must be in [0, 1]");
        if (layer.states.empty()) fail(where, "it needs at least one state");
        Controller::Layer result{layer.name, layer.weight, -1, {}, {}};
        for (const StateDescription& state : layer.states) {
            const std::string stateWhere = where + ": state " + inQuotes(state.name);
            if (state.name.empty()) fail(where, "a state's name must not be empty");
            // Only the states added so far are searched, so a repeated name is caught at its
            // second appearance.
            if (result.findState(state.name) >= 0) fail(stateWhere, "the name is used twice");
            result.states.push_back(compileState(state, stateWhere));
        }
        // An empty default name is refused as well, since no state has an empty name.
        result.defaultState = result.findState(layer.defaultState);
        if (result.defaultState < 0)
            fail(where, "\"defaultState\" " + inQuotes(layer.defaultState) + " names no state of it");
        for (const TransitionDescription& transition : layer.transitions) {
            const std::string transitionWhere = where + ": transition from " +
                                                (transition.fromAnyState ? "any state" : inQuotes(transition.from)) +
                                                " to " + inQuotes(transition.to);
            // Compiled before it is stored, because this call checks the source state, and the
            // lookup below uses that index without a test.
            Controller::Transition compiled = compileTransition(transition, result, transitionWhere);
            if (transition.fromAnyState) {
                result.anyStateTransitions.push_back(std::move(compiled));
            } else {
                // This adds to a state's own list and not to the states, so no state index shifts.
                // Transitions from one state keep their order in the description.
                result.states[result.findState(transition.from)].transitions.push_back(std::move(compiled));
            }
        }
        return result;
    }

    Controller::State compileState(const StateDescription& state, const std::string& where) const {
        if (!finite(state.length) || state.length <= 0.0f) fail(where, "\"length\" must be a number above 0");
        // A speed of 0 is accepted, unlike a length of 0.
        if (!finite(state.speed) || state.speed < 0.0f) fail(where, "\"speed\" must be a number not below 0");
        int multiplierParameter = -1;
        // An empty name means no multiplier and leaves the index at -1.
        if (!state.multiplierParameter.empty()) {
            multiplierParameter = parameterIndex(state.multiplierParameter);
            if (multiplierParameter < 0 || parameters_[multiplierParameter].type != ParameterType::Float) {
                fail(where, "\"multiplier\" " + inQuotes(state.multiplierParameter) + " names no float parameter");
            }
        }
        const Vec3 v = state.rootVelocity;
        if (!finite(v.x) || !finite(v.y) || !finite(v.z) || !finite(state.rootAngularVelocity)) {
            fail(where, "\"rootMotion\" must hold finite numbers");
        }
        Controller::State result{state.name, state.length, state.speed, multiplierParameter,
                                 state.loop, {},           v,           state.rootAngularVelocity,
                                 {}};
        for (const EventDescription& event : state.events) result.events.push_back(compileEvent(event, where));
        // The stable sort keeps events with equal times in the order they were described: times
        // 0.75, 0.25, 0.25 end with the two at 0.25 first, in their original order.
        std::stable_sort(result.events.begin(), result.events.end(),
                         [](const Controller::Event& a, const Controller::Event& b) { return a.time < b.time; });
        return result;
    }

    static Controller::Event compileEvent(const EventDescription& event, const std::string& stateWhere) {
        const std::string where = stateWhere + ": event " + inQuotes(event.method);
        if (event.method.empty()) fail(stateWhere, "an event's \"method\" must not be empty");
        if (!finite(event.time) || event.time < 0.0f || event.time > 1.0f) fail(where, "\"time\" must be in [0, 1]");
        // get_if gives null when the argument holds another type, so only a float argument is
        // tested.
        if (const float* f = std::get_if<float>(&event.argument); f && !finite(*f)) {
            fail(where, "\"float\" must be a finite number");
        }
        return {event.time, event.method, event.argument};
    }

    Controller::Transition compileTransition(const TransitionDescription& transition, const Controller::Layer& layer,
                                             const std::string& where) const {
        // Exactly one source must be given. Any state with "Idle" compares true with false and
        // fails, and so does no any state with an empty name.
        if (transition.fromAnyState != transition.from.empty()) fail(where, "give either a source state or any state");
        if (!transition.fromAnyState && layer.findState(transition.from) < 0) fail(where, "\"from\" names no state");
        const int to = layer.findState(transition.to);
        if (to < 0) fail(where, "\"to\" names no state");
        // The exit time is checked only when it is used. It has no upper limit, so 2.5 is
        // accepted.
        if (transition.usesExitTime && (!finite(transition.exitTime) || transition.exitTime < 0.0f)) {
            fail(where, "\"exitTime\" must be a number not below 0");
        }
        if (!finite(transition.duration) || transition.duration < 0.0f)
            fail(where, "\"duration\" must be a number not below 0");
        if (transition.allowSelf && !transition.fromAnyState)
            fail(where, "only an any-state transition takes \"allowSelf\"");
        if (transition.conditions.empty() && !transition.usesExitTime)
            fail(where, "it needs a condition or an exit time");
        Controller::Transition result{
            to, {}, transition.usesExitTime, transition.exitTime, transition.duration, transition.allowSelf};
        for (const ConditionDescription& condition : transition.conditions) {
            result.conditions.push_back(compileCondition(condition, where));
        }
        return result;
    }

    Controller::Condition compileCondition(const ConditionDescription& condition,
                                           const std::string& transitionWhere) const {
        const std::string where = transitionWhere + ": condition on " + inQuotes(condition.parameter);
        const int index = parameterIndex(condition.parameter);
        if (index < 0) fail(where, "no such parameter");
        const ParameterType type = parameters_[index].type;
        if (!testFits(condition.test, type)) fail(where, "the test does not fit the parameter's type");
        double threshold = condition.value;
        // Int thresholds must be whole. Float ones are narrowed below as defaults are, so that an
        // equality test against 0.1 compares the same rounded value on both sides.
        if (type == ParameterType::Int && !whole32(threshold)) fail(where, "\"value\" must be a whole number");
        if (type == ParameterType::Float) {
            threshold = toFloat(threshold);
            if (!finite(threshold)) fail(where, "\"value\" must be a finite number");
        }
        // Bool and trigger tests need no threshold and store 0, whatever value the description
        // gave.
        return {index, condition.test, numericTest(condition.test) ? threshold : 0.0};
    }

    // Held by reference, so the description must outlive this object.
    const ControllerDescription& description_;
    std::vector<Controller::Parameter> parameters_;
};

}  // namespace

// The controller is made only after the parameters and all layers have passed, so a Failure leaves
// nothing half built and goes on to the caller.
std::unique_ptr<AnimatorController> ControllerCompiler::compile(std::string path,
                                                                const ControllerDescription& description) {
    const Compilation compilation(description);
    std::vector<Controller::Layer> layers = compilation.layers();
    return std::make_unique<AnimatorController>(std::move(path), compilation.parameters(), std::move(layers));
}

}  // namespace engine
