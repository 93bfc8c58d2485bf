/*
 * Advances the scaled and unscaled clocks by one capped frame and turns the scaled time into fixed
 * steps. beginFrame fills the accumulator that takeDueFixedSteps then drains.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Trace.h"

namespace engine {

void Time::setScale(float scale) {
    const float next = scale < 0.0f ? 0.0f : scale;
    if (next == scale_) return;
    scale_ = next;
    trace().record(TraceSink::kTimeScale, {{"scale", next}});
}

void Time::beginFrame(float realDelta) {
    const float capped = std::clamp(realDelta, 0.0f, kMaxFrameTime);
    unscaledFrameTime_ = capped;
    frameTime_ = capped * scale_;
    unscaledSinceStart_ += capped;
    sinceStart_ += frameTime_;
    fixedAccumulator_ += frameTime_;
    ++frameCount_;
}

// The remainder below one step carries over: 0.05 s at a step of 0.02 s gives 2 steps and keeps
// about 0.01 s.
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
