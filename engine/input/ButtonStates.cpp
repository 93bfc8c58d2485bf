/*
 * Tracks button edges: press and release set flags that last until beginFrame clears them, while
 * held carries over between frames.
 */
#include "engine/input/ButtonStates.h"

#include <algorithm>

namespace engine {

void ButtonStates::beginFrame() {
    std::fill(down_.begin(), down_.end(), false);
    std::fill(up_.begin(), up_.end(), false);
}

bool ButtonStates::press(size_t index) {
    if (!contains(index)) return false;
    // Tested before held_ changes, so a repeated press gives no second edge.
    if (!held_[index]) down_[index] = true;
    held_[index] = true;
    return true;
}

bool ButtonStates::release(size_t index) {
    if (!contains(index)) return false;
    if (held_[index]) up_[index] = true;
    held_[index] = false;
    return true;
}

}  // namespace engine
