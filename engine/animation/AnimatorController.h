#pragma once

// A controller file, "<path>.controller.json":
//
// {
//   "format": "vaultmere-controller-1",
//   "parameters": [
//     { "name": "Speed", "type": "float", "default": 0 },
//     { "name": "RunRate", "type": "float", "default": 1 },
//     { "name": "Jump", "type": "trigger" }
//   ],
//   "layers": [
//     { "name": "Base", "weight": 1, "defaultState": "Idle",
//       "states": [
//         { "name": "Idle", "length": 1.5, "loop": true },
//         { "name": "Run", "length": 0.8, "speed": 1.2, "multiplier": "RunRate", "loop": true,
//           "events": [ { "time": 0.25, "method": "Footstep", "int": 0 }, { "time": 0.75, "method": "Footstep", "int":
//           1 } ], "rootMotion": { "velocity": [0, 0, 3], "angularVelocity": 0 } },
//         { "name": "Jump", "length": 0.6 }
//       ],
//       "transitions": [
//         { "from": "Idle", "to": "Run", "conditions": [ { "parameter": "Speed", "test": "greater", "value": 0.1 } ],
//           "duration": 0.2 },
//         { "from": "Run", "to": "Idle", "exitTime": 0.5, "duration": 0.1,
//           "conditions": [ { "parameter": "Speed", "test": "less", "value": 0.1 } ] },
//         { "from": "Jump", "to": "Idle", "exitTime": 1 },
//         { "fromAnyState": true, "to": "Jump", "conditions": [ { "parameter": "Jump", "test": "set" } ] }
//       ] }
//   ]
// }
//
// - parameters (optional): "type" is int, float, bool or trigger; "default" (not for triggers) fits the type.
// - layers (at least one): "weight" in [0, 1] (default 1); "defaultState" names one of its states.
// - a state: "length" (seconds, above 0) is required; "speed" (default 1, not negative), "multiplier"
//   (a float parameter that multiplies the speed), "loop" (default false), "events", "rootMotion".
// - an event: "time" in [0, 1] within one pass, "method", and at most one argument: "int", "float" or "string".
// - a transition: "to", and either "from" (a state) or "fromAnyState": true; "conditions" (all must hold),
//   "exitTime" (normalized time the state must have reached), "duration" (seconds of cross-fade, default 0),
//   "allowSelf" (any-state only: may restart the state playing). It needs a condition or an exit time.
// - a condition: "parameter" and "test": greater, less, equals, notEqual (int and float, with "value"),
//   true, false (bool), set (trigger).
// Any other key, a missing one, a wrong type, a number out of range or a name that names nothing
// refuses the whole file, and the log names the file, the layer, the state and the field.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/ControllerDescription.h"
#include "engine/core/Asset.h"

namespace engine {

class AnimatorController : public Asset {
public:
    struct Parameter {
        std::string name;
        ParameterType type;
        double defaultValue;
    };
    struct Condition {
        int parameter;
        ConditionTest test;
        double threshold;
    };
    struct Transition {
        int to;
        std::vector<Condition> conditions;
        bool usesExitTime;
        float exitTime;
        float duration;
        bool allowSelf;
    };
    struct Event {
        float time;
        std::string method;
        MethodArgument argument;
    };
    struct State {
        std::string name;
        float length;
        float speed;
        int multiplierParameter;  // -1 for none
        bool loop;
        std::vector<Event> events;  // by time
        Vec3 rootVelocity;
        float rootAngularVelocity;
        std::vector<Transition> transitions;
        bool hasRootMotion() const { return rootVelocity != Vec3::zero() || rootAngularVelocity != 0.0f; }
    };
    struct Layer {
        std::string name;
        float weight;
        int defaultState;
        std::vector<State> states;
        std::vector<Transition> anyStateTransitions;
        int findState(std::string_view stateName) const;  // -1 when none
    };

    // Throws a Failure naming the file and the faulty part.
    static std::unique_ptr<AnimatorController> fromFile(const std::string& path, const std::filesystem::path& file);
    // A controller made in code; nullptr and an error line when the description does not hold together.
    static std::unique_ptr<AnimatorController> build(std::string name, const ControllerDescription& description);

    AnimatorController(std::string path, std::vector<Parameter> parameters, std::vector<Layer> layers)
        : Asset(std::move(path)), parameters_(std::move(parameters)), layers_(std::move(layers)) {}

    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<Layer>& layers() const { return layers_; }
    int findParameter(std::string_view parameterName) const;  // -1 when none

private:
    std::vector<Parameter> parameters_;
    std::vector<Layer> layers_;
};

}  // namespace engine
