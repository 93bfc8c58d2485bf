/*
 * Each frame step looks the device up afresh by node and copies its pose into the local transform;
 * while the device is not valid, the object keeps its last pose.
 */
#include "engine/input/TrackedPoseDriver.h"

#include "engine/core/FieldCodec.h"
#include "engine/input/Input.h"

namespace engine {

void TrackedPoseDriver::describe(ClassBuilder& b) { b.field("node", &TrackedPoseDriver::node); }

void TrackedPoseDriver::onFrameStep() {
    const InputDevice& device = input().device(node);
    if (!device.isValid()) return;
    transform().setLocalPosition(device.position());
    transform().setLocalRotation(device.rotation());
}

}  // namespace engine
