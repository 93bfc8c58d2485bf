/*
 * Builds the one shared loader on first use; it holds no state.
 */
#include "game/framework/ResMgr.h"

ResMgr& ResMgr::instance() {
    static ResMgr loader;
    return loader;
}
