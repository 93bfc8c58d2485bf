#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::beginFrame(float realDelta) {
    const float capped = std::clamp(realDelta, 0.0f, kMaxFrameTime);
    unscaledFrameTime_ = capped;
    frameTime_ = capped * scale_;
    unscaledSinceStart_ += capped;
    sinceStart_ += frameTime_;
    fixedAccumulator_ += frameTime_;
    ++frameCount_;
}

int Time::takeDueFixedSteps() {
    int steps = 0;
    // A tiny tolerance keeps 0.02 s of accumulated binary fractions from missing a step.
    while (fixedAccumulator_ + 1e-9 >= fixedStep_) {
        fixedAccumulator_ -= fixedStep_;
        ++steps;
    }
    return steps;
}

void Time::setInFixedStep(bool inFixedStep) {
    inFixedStep_ = inFixedStep;
    if (inFixedStep) ++fixedStepCount_;
}

}  // namespace engine
