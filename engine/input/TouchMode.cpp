#include "engine/input/TouchMode.h"

#include "engine/core/World.h"

namespace engine {

namespace {

bool on_ = false;

// The mode is a static, so it goes back to off with the rest of the engine.
const bool kModeResets = [] {
    addResetHook([] { on_ = false; });
    return true;
}();

}  // namespace

bool TouchMode::on() { return on_; }

void TouchMode::set(bool on) { on_ = on; }

}  // namespace engine
