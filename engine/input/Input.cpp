/*
 * Fetches the input system from the runtime on each call, caching nothing.
 */
#include "engine/input/Input.h"

#include "engine/core/Runtime.h"

namespace engine {

InputSystem& input() { return runtime().service<InputSystem>(); }

}  // namespace engine
