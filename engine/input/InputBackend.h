#pragma once

#include "engine/input/InputFrame.h"

namespace engine {

// A source of input events: scripted, desktop or headset.
class InputBackend {
public:
    virtual ~InputBackend() = default;

    // Adds to frame.events what happened since the last poll, in arrival order.
    virtual void poll(InputFrame& frame) = 0;
};

}  // namespace engine
