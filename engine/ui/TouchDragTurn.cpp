/*
 * Follows one finger from the moment it lands on free screen and turns its sideways movement into
 * rotation. The finger's id is kept from frame to frame.
 */
#include "engine/ui/TouchDragTurn.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/LocomotionProvider.h"
#include "engine/input/TouchMode.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void TouchDragTurn::describe(ClassBuilder& b) {
    b.field("locomotion", &TouchDragTurn::locomotion);
    b.field("degreesPerPixel", &TouchDragTurn::degreesPerPixel);
}

void TouchDragTurn::onFrameStep() {
    if (!TouchMode::on()) return;
    const InputSystem& system = input();
    bool stillDown = false;
    float pixels = 0.0f;
    for (size_t i = 0; i < system.touchCount(); ++i) {
        const Touch touch = system.touch(i);
        // Only a touch that begins this frame can be taken, so a finger that started on a control
        // never turns the view by sliding off it.
        if (finger_ == kNoFinger && touch.phase == TouchPhase::Began && !system.fingerHoldsJoystick(touch.fingerId) &&
            !eventSystem().isPointerOverUI(touch.fingerId)) {
            finger_ = touch.fingerId;
        }
        if (touch.fingerId != finger_) continue;
        pixels = touch.deltaPosition.x;
        stillDown = touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
    }
    // Read before the finger is let go, so movement in its last frame still turns: 10 pixels at
    // 0.2 give 2 degrees.
    const bool wasTurning = turning();
    // Also lets go of a finger that is no longer among the touches.
    if (!stillDown) finger_ = kNoFinger;
    if (!wasTurning || pixels == 0.0f || time().scale() <= 0.0f) return;
    need(*this, locomotion, "locomotion").turnBy(pixels * degreesPerPixel);
}

}  // namespace engine
