#pragma once

#include "engine/input/Key.h"

// Keyboard keys for developers. They answer only in development builds; in any other build a
// key is never down or up.
class DevelopmentKeys {
public:
    static bool enabled();
    static bool keyDown(engine::Key key);
    static bool keyUp(engine::Key key);
};
