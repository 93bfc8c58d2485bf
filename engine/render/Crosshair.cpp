#include "engine/render/Crosshair.h"

#include "engine/core/World.h"

namespace engine {

namespace {

bool wanted_ = false;

// The wish is a static, so it goes back to none with the rest of the engine.
const bool kWishResets = [] {
    addResetHook([] { wanted_ = false; });
    return true;
}();

}  // namespace

bool Crosshair::wanted() { return wanted_; }

void Crosshair::setWanted(bool wanted) { wanted_ = wanted; }

}  // namespace engine
