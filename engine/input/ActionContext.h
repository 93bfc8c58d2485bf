#pragma once

#include <string>

#include "engine/math/Vec2.h"

namespace engine {

enum class ActionPhase { Started, Performed, Canceled };

// What an action callback is told.
struct ActionContext {
    std::string actionName;
    ActionPhase phase = ActionPhase::Performed;
    float value = 0.0f;
    Vec2 vec2;
};

}  // namespace engine
