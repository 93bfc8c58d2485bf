/*
 * Restores a stored position once at start. Only "X" is tested, so the three keys belong together;
 * without it the object stays put.
 */
#include "game/player/bodyInit.h"

#include "engine/core/Transform.h"
#include "engine/data/Data.h"

void bodyInit::onStarted() {
    const engine::PreferenceStore& store = engine::preferences();
    if (!store.hasKey("X")) return;
    transform().setPosition({store.getFloat("X"), store.getFloat("Y"), store.getFloat("Z")});
}
