#pragma once

#include "engine/core/Component.h"
#include "engine/input/HandNode.h"

namespace engine {

// Puts its object where a tracked device is: each frame, before the other frame steps, the
// device's pose (in the rig's tracking space) becomes the object's local pose, while the device
// is tracked. The headset's camera and the two controllers of a rig carry one each.
class TrackedPoseDriver : public Component {
public:
    static constexpr const char* kClassName = "TrackedPoseDriver";
    static constexpr int kPriority = -1000;  // before every game class
    static void describe(ClassBuilder& b);

    HandNode node = HandNode::Head;

    void onFrameStep() override;
};

}  // namespace engine
