#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Held, went down this frame, came up this frame, for a fixed set of buttons. A button pressed
// and released within one frame reads down and up that frame and not held.
class ButtonStates {
public:
    explicit ButtonStates(size_t count) : held_(count, false), down_(count, false), up_(count, false) {}

    void beginFrame();
    // False for an index out of range.
    bool press(size_t index);
    bool release(size_t index);

    bool contains(size_t index) const { return index < held_.size(); }
    bool held(size_t index) const { return contains(index) && held_[index]; }
    bool wentDown(size_t index) const { return contains(index) && down_[index]; }
    bool cameUp(size_t index) const { return contains(index) && up_[index]; }

private:
    std::vector<bool> held_;
    std::vector<bool> down_;
    std::vector<bool> up_;
};

}  // namespace engine
