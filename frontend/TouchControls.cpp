#include "frontend/TouchControls.h"

#include "engine/core/World.h"

namespace frontend {

using engine::OnScreenJoystick;
using engine::TouchPhase;
using engine::Vec2;

bool TouchControls::grabs(const OnScreenJoystick& stick, Vec2 position) {
    const float dx = position.x - stick.centre.x;
    const float dy = position.y - stick.centre.y;
    const float reach = stick.movementRange * kGrabRadius;
    return stick.activeAndEnabled() && !stick.held() && dx * dx + dy * dy <= reach * reach;
}

void TouchControls::onTouch(int fingerId, TouchPhase phase, Vec2 position) {
    if (phase == TouchPhase::Began) {
        for (OnScreenJoystick* stick : engine::findComponents<OnScreenJoystick>()) {
            if (!grabs(*stick, position)) continue;
            held_[fingerId] = stick;
            stick->pointerDown(position);
            return;
        }
        return;
    }
    const auto found = held_.find(fingerId);
    if (found == held_.end()) return;
    OnScreenJoystick* stick = found->second.get();
    if (phase == TouchPhase::Moved) {
        if (stick) stick->pointerDrag(position);
        return;
    }
    if (stick) stick->pointerUp();
    held_.erase(found);
}

void TouchControls::draw(SpriteBatch& batch) const {
    for (const OnScreenJoystick* stick : engine::findComponents<OnScreenJoystick>()) {
        if (!stick->activeAndEnabled()) continue;
        const float r = stick->movementRange;
        batch.rect({stick->centre.x - r, stick->centre.y - r}, {2 * r, 2 * r}, {1, 1, 1, 0.15f});
        const Vec2 knob{stick->centre.x + stick->value().x * r, stick->centre.y + stick->value().y * r};
        const float k = r * 0.4f;
        batch.rect({knob.x - k, knob.y - k}, {2 * k, 2 * k}, {1, 1, 1, stick->held() ? 0.6f : 0.35f});
    }
}

}  // namespace frontend
