#pragma once

#include <string>

#include "game/enemies/ai/StateBehaviour.h"

namespace VigilAISpace {

// The least behaviour of the hit state: each registered hit plays the hit animation afresh; once
// it has played for duration seconds the creature goes back to attack while it holds a target,
// else to alert. Knock-outs are not played.
class HitReactionBehaviour : public StateBehaviour {
public:
    static constexpr const char* kClassName = "HitReactionBehaviour";
    static void describe(engine::ClassBuilder& b);

    std::string hitAnim;
    float hitAnimT = 0.2f;  // seconds of cross-fade
    float duration = 0.5f;  // seconds

    void onEnabled() override;
    void onFrameStep() override;

private:
    float left_ = 0.0f;  // seconds of the reaction still to play
};

}  // namespace VigilAISpace
