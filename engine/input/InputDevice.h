#pragma once

#include "engine/input/ActionValue.h"
#include "engine/input/HandNode.h"
#include "engine/input/TrackedPose.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

// A tracked device of the rig: the headset or a hand controller. Valid while it is tracked.
class InputDevice {
public:
    // The trigger is down above this.
    static constexpr float kTriggerPressPoint = 0.5f;

    explicit InputDevice(HandNode node) : node_(node) {}

    HandNode node() const { return node_; }
    bool isValid() const { return pose_.tracked; }
    const TrackedPose& pose() const { return pose_; }
    Vec3 position() const { return pose_.position; }
    Quat rotation() const { return pose_.rotation; }

    float trigger() const { return trigger_; }
    float grip() const { return grip_; }
    bool primaryButton() const { return primaryButton_; }
    bool secondaryButton() const { return secondaryButton_; }
    Vec2 primary2DAxis() const { return primary2DAxis_; }

    bool triggerDown() const { return trigger_ > kTriggerPressPoint; }
    bool triggerWasDown() const { return triggerWasDown_; }  // at the end of the last frame

    // Engine side, for the input system. Both refuse values that are not finite with a log line.
    void beginFrame() { triggerWasDown_ = triggerDown(); }
    void setPose(Vec3 position, Quat rotation, bool tracked);
    void setFeature(DeviceFeature feature, ActionValue value);

private:
    HandNode node_;
    TrackedPose pose_;
    float trigger_ = 0.0f;
    float grip_ = 0.0f;
    bool primaryButton_ = false;
    bool secondaryButton_ = false;
    Vec2 primary2DAxis_;
    bool triggerWasDown_ = false;
};

const char* handNodeName(HandNode node);

}  // namespace engine
