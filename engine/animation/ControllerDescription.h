#pragma once

#include <string>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/math/Vec3.h"

namespace engine {

// A controller as plain named parts, as read from a file or written in code. Game tests build one
// with designated initializers and hand it to AnimatorController::build; nothing here is checked
// until then.

enum class ParameterType { Int, Float, Bool, Trigger };

enum class ConditionTest { Greater, Less, Equals, NotEqual, True, False, Set };

struct ParameterDescription {
    std::string name{};
    ParameterType type = ParameterType::Float;
    double defaultValue = 0.0;  // an int, a float, or 0/1 for a bool; triggers start unset
};

struct ConditionDescription {
    std::string parameter{};
    ConditionTest test = ConditionTest::Set;
    double value = 0.0;  // the threshold of Greater, Less, Equals and NotEqual
};

struct EventDescription {
    float time = 0.0f;  // normalized, within one pass
    std::string method{};
    MethodArgument argument{};
};

struct StateDescription {
    std::string name{};
    float length = 1.0f;  // seconds of the clip at speed 1
    float speed = 1.0f;
    std::string multiplierParameter{};  // a float parameter multiplying the speed; empty for none
    bool loop = false;
    std::vector<EventDescription> events{};
    Vec3 rootVelocity{};            // local, metres per second
    float rootAngularVelocity = 0;  // degrees per second about Y
};

struct TransitionDescription {
    std::string from{};  // a state of the layer; empty with fromAnyState
    std::string to{};
    std::vector<ConditionDescription> conditions{};
    bool fromAnyState = false;
    bool usesExitTime = false;
    float exitTime = 0.0f;   // normalized
    float duration = 0.0f;   // seconds of cross-fade
    bool allowSelf = false;  // an any-state transition may restart the state playing
};

struct LayerDescription {
    std::string name{};
    float weight = 1.0f;
    std::string defaultState{};
    std::vector<StateDescription> states{};
    std::vector<TransitionDescription> transitions{};
};

struct ControllerDescription {
    std::vector<ParameterDescription> parameters{};
    std::vector<LayerDescription> layers{};
};

}  // namespace engine
