#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

// What happened since the last frame, handed to the backend to fill.
struct InputFrame {
    uint64_t frameNumber = 0;   // the frame being run (the first frame is 1)
    double unscaledTime = 0.0;  // unscaled seconds since start, this frame included
    std::vector<InputEvent> events;  // in the order they arrived
};

}  // namespace engine
