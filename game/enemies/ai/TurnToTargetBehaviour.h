#pragma once

#include <string>

#include "game/enemies/ai/StateBehaviour.h"

namespace VigilAISpace {

// The least behaviour of the attack state: the creature turns on the spot to face its target and
// stands there; without a target it goes back to alert.
class TurnToTargetBehaviour : public StateBehaviour {
public:
    static constexpr const char* kClassName = "TurnToTargetBehaviour";
    static void describe(engine::ClassBuilder& b);

    float turnSpeed = 3.0f;
    std::string idleAnim;
    std::string leftTurnAnim;
    std::string rightTurnAnim;
    float animT = 0.25f;  // seconds of cross-fade

    void onFrameStep() override;
};

}  // namespace VigilAISpace
