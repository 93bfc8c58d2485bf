#include "game/framework/DevelopmentKeys.h"

#include "engine/input/Input.h"

bool DevelopmentKeys::enabled() {
#ifdef VAULTMERE_DEV_KEYS
    return true;
#else
    return false;
#endif
}

bool DevelopmentKeys::keyDown(engine::Key key) { return enabled() && engine::input().keyDown(key); }

bool DevelopmentKeys::keyUp(engine::Key key) { return enabled() && engine::input().keyUp(key); }
