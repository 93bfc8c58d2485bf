/*
 * One shared flag, off until the game sets it, backs both static calls.
 */
#include "engine/render/Crosshair.h"

#include "engine/core/ClassStatic.h"

namespace engine {

namespace {

ClassStatic<bool> wanted_{false};

}  // namespace

bool Crosshair::wanted() { return wanted_; }

void Crosshair::setWanted(bool wanted) { wanted_ = wanted; }

}  // namespace engine
