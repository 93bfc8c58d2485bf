#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/InputEvent.h"
#include "engine/math/Vec2.h"

namespace engine {
class Camera;
}

namespace frontend {

// Stands in for the headset's tracking on the desktop. The head is the main camera's object: it
// turns by the look the player gives (yaw and pitch inside its parent, the rig's tracking
// space). The hands are carried with the view, each where it was beside the head when the rig
// was found; the right hand aims at what shows under a screen point (the centre while the mouse
// looks, else the cursor), the left hand looks where the head looks.
// Each frame the rig reports the three poses to the engine and sets them on the camera and on
// the hand objects ("Left Controller", "Right Controller") beside it. A rig without a
// locomotion provider gets one (continuous turning) so the sticks walk and turn it.
class DesktopRig {
public:
    static constexpr const char* kLeftHandName = "Left Controller";
    static constexpr const char* kRightHandName = "Right Controller";
    static constexpr const char* kRigTag = "Player";
    static constexpr float kPitchLimit = 85.0f;
    static constexpr float kAimDistance = 10.0f;  // metres, when the aim point shows nothing
    static constexpr float kAimReach = 300.0f;    // metres the aim looks for something solid
    static constexpr float kNearestAim = 1.0f;    // metres: nearer targets are aimed at from here

    // Look in degrees: x turns right, y tilts down; taken in at the next update.
    void look(engine::Vec2 degrees);
    // The mouse in screen pixels (bottom-left origin).
    void aim(engine::Vec2 screenPoint) { aim_ = screenPoint; aiming_ = true; }
    // Before each frame: finds the camera and the hands, adds the poses to events and sets them.
    void update(std::vector<engine::InputEvent>& events);

    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }

private:
    void attach();
    // The point the right hand aims at: the UI element under the aim point, else the first solid
    // collider along its view ray, else a point far along that ray.
    engine::Vec3 aimTarget(const engine::Camera& camera) const;
    void ensureLocomotion(engine::Transform& head);
    // Where a hand sits in the head's own frame.
    engine::Vec3 offsetFromHead(const engine::Ref<engine::Transform>& hand) const;
    void carryHand(engine::Transform* hand, engine::Vec3 offset, engine::Quat headRotation) const;
    void driveHand(engine::Transform* hand, engine::HandNode node, engine::Quat rotation,
                   std::vector<engine::InputEvent>& events) const;

    engine::Ref<engine::Transform> head_;
    engine::Ref<engine::Transform> space_;
    engine::Ref<engine::Transform> leftHand_;
    engine::Ref<engine::Transform> rightHand_;
    engine::Vec3 leftOffset_;
    engine::Vec3 rightOffset_;
    engine::Vec2 pendingLook_;
    float yaw_ = 0.0f;
    float pitch_ = 0.0f;
    engine::Vec2 aim_;
    bool aiming_ = false;
};

}  // namespace frontend
