#pragma once

#include "frontend/SpriteBatch.h"

namespace frontend {

// In touch mode: the knob of each on-screen joystick, drawn where its deflection puts it (the
// engine hands the fingers to the joysticks; their bases are the scene's own pictures).
class TouchControls {
public:
    void draw(SpriteBatch& batch) const;
};

}  // namespace frontend
