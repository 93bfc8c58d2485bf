#pragma once

#include "engine/input/Key.h"

// Keyboard keys for developers. They answer only once switched on (the play executable's
// --dev-keys, or a test); otherwise a key is never down or up, since some of them erase or
// rewrite the saved progress.
class DevelopmentKeys {
public:
    static bool enabled();
    // Off again with every engine reset.
    static void setEnabled(bool enabled);
    static bool keyDown(engine::Key key);
    static bool keyUp(engine::Key key);
};
