#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

// Stick locomotion for a headset rig (this object): each frame step the move stick walks the
// rig across the head's horizontal plane and the turn stick turns it about world up around the
// head. A stick inside the deadzone counts as at rest. On a touch screen an on-screen joystick
// walks it too: by the joystick's two axis values, in metres, each frame step.
class LocomotionProvider : public Component {
public:
    static constexpr const char* kClassName = "LocomotionProvider";
    static void describe(ClassBuilder& b);

    enum class TurnMode { Snap, Continuous };

    float moveSpeed = 2.0f;  // m/s at full push
    TurnMode turnMode = TurnMode::Snap;
    float snapTurnDegrees = 45.0f;
    float turnSpeed = 90.0f;  // deg/s at full push
    float deadzone = 0.15f;
    std::string moveAction = "LeftStick";
    std::string turnAction = "RightStick";
    // The headset's transform; empty: this object's.
    Ref<Transform> head;
    // A touch screen's movement stick (x to the right, y ahead); empty on a headset.
    Ref<OnScreenJoystick> joystick;

    void onFrameStep() override;

    // Turns the rig about world up around the head, positive to the right.
    void turnBy(float degrees);

private:
    bool settingsValid();
    Vec2 outsideDeadzone(Vec2 stick) const;
    Vec3 horizontalForward() const;
    void move(Vec2 stick);
    // Across the head's horizontal plane: x to the right, y ahead.
    void walk(Vec2 metres);
    void turn(Vec2 stick);
    void moveBody(Vec3 delta);

    bool snapArmed_ = true;
    bool refusedSettings_ = false;
};

}  // namespace engine
