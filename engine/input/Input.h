#pragma once

#include "engine/input/ActionBinding.h"
#include "engine/input/InputSystem.h"

namespace engine {

// The input service of the running engine.
InputSystem& input();

}  // namespace engine
