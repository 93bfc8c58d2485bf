/*
 * Folds mouse events into the state of one frame; beginFrame() must come before that frame's
 * events, or it would wipe their scroll.
 */
#include "engine/input/Mouse.h"

namespace engine {

void Mouse::beginFrame() {
    buttons_.beginFrame();
    scroll_ = {};
}

void Mouse::moveTo(Vec2 position) {
    position_ = position;
    present_ = true;
}

void Mouse::scroll(Vec2 delta) {
    // Summed, because one frame can bring several scroll events.
    scroll_ = scroll_ + delta;
    present_ = true;
}

bool Mouse::press(MouseButton button) {
    if (!buttons_.press(index(button))) return false;
    present_ = true;
    return true;
}

bool Mouse::release(MouseButton button) {
    if (!buttons_.release(index(button))) return false;
    present_ = true;
    return true;
}

}  // namespace engine
