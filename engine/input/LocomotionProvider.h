#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

// Stick locomotion for a headset rig (this object): each frame step the move stick walks the
// rig across the head's horizontal plane and the turn stick turns it about world up around the
// head. A stick inside the deadzone counts as at rest.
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

    void onFrameStep() override;

private:
    bool settingsValid();
    Vec2 outsideDeadzone(Vec2 stick) const;
    Vec3 horizontalForward() const;
    void move(Vec2 stick);
    void turn(Vec2 stick);
    void turnAboutHead(float degrees);
    void moveBody(Vec3 delta);

    bool snapArmed_ = true;
    bool refusedSettings_ = false;
};

}  // namespace engine
