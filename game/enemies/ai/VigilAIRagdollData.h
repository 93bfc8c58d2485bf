#pragma once

#include "engine/core/Component.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace VigilAISpace {

// Put on each ragdoll bone when the NPC-AI collects its ragdoll: the bone's pose and trigger flag
// as authored, to go back to when the ragdoll is switched off.
class VigilAIRagdollData : public engine::Component {
public:
    static constexpr const char* kClassName = "VigilAIRagdollData";
    static void describe(engine::ClassBuilder& b);

    engine::Vec3 originalPos;  // local
    engine::Quat originalRot = engine::Quat::identity();  // local
    bool originalIsTrigger = false;
};

}  // namespace VigilAISpace
