/*
 * Settles who has the mouse from two things: the player's release and the world's time scale.
 */
#include "frontend/PointerCapture.h"

#include "engine/core/World.h"

namespace frontend {

bool PointerCapture::menuHoldsTheWorld() { return engine::time().scale() < kHeldWorldTimeScale; }

bool PointerCapture::takeBack() {
    // While a menu holds the world the click is left to it, and letGo_ stays set.
    if (!letGo_ || menuHoldsTheWorld()) return false;
    letGo_ = false;
    return true;
}

}  // namespace frontend
