/*
 * Passes key queries to the engine's input only while one shared switch, initially off, is on.
 */
#include "game/framework/DevelopmentKeys.h"

#include "engine/core/ClassStatic.h"
#include "engine/input/Input.h"

namespace {

engine::ClassStatic<bool> enabled_{false};

}  // namespace

bool DevelopmentKeys::enabled() { return enabled_; }

void DevelopmentKeys::setEnabled(bool enabled) { enabled_ = enabled; }

// With the switch off, the input is not asked at all.
bool DevelopmentKeys::keyDown(engine::Key key) { return enabled() && engine::input().keyDown(key); }

bool DevelopmentKeys::keyUp(engine::Key key) { return enabled() && engine::input().keyUp(key); }
