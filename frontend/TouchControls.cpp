/*
 * Draws a white square for each active on-screen joystick, more opaque while it is held, into a
 * batch the caller has begun.
 */
#include "frontend/TouchControls.h"

#include "engine/core/World.h"
#include "engine/input/OnScreenJoystick.h"

namespace frontend {

using engine::OnScreenJoystick;
using engine::Vec2;

void TouchControls::draw(SpriteBatch& batch) const {
    for (const OnScreenJoystick* stick : engine::findComponents<OnScreenJoystick>()) {
        if (!stick->activeAndEnabled()) continue;
        const float r = stick->movementRange;
        const Vec2 knob{stick->centre.x + stick->value().x * r, stick->centre.y + stick->value().y * r};
        // Half the square's side: a range of 100 gives a knob 80 wide.
        const float k = r * 0.4f;
        batch.rect({knob.x - k, knob.y - k}, {2 * k, 2 * k}, {1, 1, 1, stick->held() ? 0.6f : 0.35f});
    }
}

}  // namespace frontend
