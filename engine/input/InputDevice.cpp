/*
 * Turns reported poses and feature values into the state of one tracked device. Both setters
 * refuse non-finite numbers before storing anything, so a bad report leaves the earlier state as
 * it was. Values are brought into range on the way in, so readers need no checks of their own.
 */
#include "engine/input/InputDevice.h"

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

bool isFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool isFinite(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

// Shortens long vectors but keeps their direction: (3, 4) becomes (0.6, 0.8). A zero vector is
// returned as it is, never divided by its length.
Vec2 clampedToUnit(Vec2 v) {
    const float l = length(v);
    return l > 1.0f ? v / l : v;
}

}  // namespace

const char* handNodeName(HandNode node) {
    switch (node) {
        case HandNode::Left: return "left hand";
        case HandNode::Right: return "right hand";
        case HandNode::Head: return "head";
    }
    return "unknown node";
}

void InputDevice::setPose(Vec3 position, Quat rotation, bool tracked) {
    // Handled before the finite check, because a lost device's position and rotation are ignored.
    if (!tracked) {
        pose_.tracked = false;  // the last pose stays readable
        return;
    }
    if (!isFinite(position) || !isFinite(rotation)) {
        log().warning(std::string("a pose of the ") + handNodeName(node_) + " that is not finite was refused");
        return;
    }
    pose_ = {position, normalized(rotation), true};
}

void InputDevice::setFeature(DeviceFeature feature, ActionValue value) {
    if (!value.isFinite()) {
        log().warning(std::string("a feature value of the ") + handNodeName(node_) + " that is not finite was refused");
        return;
    }
    switch (feature) {
        case DeviceFeature::Trigger: trigger_ = mathf::clamp01(value.scalar); return;
        case DeviceFeature::Grip: grip_ = mathf::clamp01(value.scalar); return;
        // The comparison is strict, so exactly 0.5 reads as up.
        case DeviceFeature::PrimaryButton: primaryButton_ = value.scalar > 0.5f; return;
        case DeviceFeature::SecondaryButton: secondaryButton_ = value.scalar > 0.5f; return;
        case DeviceFeature::Primary2DAxis: primary2DAxis_ = clampedToUnit(value.vector); return;
    }
    log().warning(std::string("an unknown feature of the ") + handNodeName(node_) + " was refused");
}

}  // namespace engine
