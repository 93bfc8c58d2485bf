#pragma once

#include <cstdint>

namespace engine {

// Game time. Frame time is the real frame time, capped at 1/3 s, times the time scale; time
// since start counts from the application's start and keeps running across scene loads.
class Time {
public:
    static constexpr float kMaxFrameTime = 1.0f / 3.0f;
    static constexpr float kDefaultFixedStep = 0.02f;

    // Scaled time of this frame; during fixed steps, the fixed step.
    float frameTime() const { return inFixedStep_ ? fixedStep_ : frameTime_; }
    float unscaledFrameTime() const { return unscaledFrameTime_; }
    float sinceStart() const { return static_cast<float>(sinceStart_); }
    float unscaledSinceStart() const { return static_cast<float>(unscaledSinceStart_); }
    double preciseSinceStart() const { return sinceStart_; }
    double preciseUnscaledSinceStart() const { return unscaledSinceStart_; }

    float scale() const { return scale_; }
    // A change is traced.
    void setScale(float scale);
    float fixedStep() const { return fixedStep_; }
    void setFixedStep(float step) { fixedStep_ = step > 0.0f ? step : kDefaultFixedStep; }

    uint64_t frameCount() const { return frameCount_; }
    uint64_t fixedStepCount() const { return fixedStepCount_; }
    bool inFixedStep() const { return inFixedStep_; }

    // Engine side: the frame loop drives these.
    void beginFrame(float realDelta);
    // How many fixed steps this frame's scaled time has made due.
    int takeDueFixedSteps();
    void setInFixedStep(bool inFixedStep);

private:
    float frameTime_ = 0.0f;
    float unscaledFrameTime_ = 0.0f;
    double sinceStart_ = 0.0;
    double unscaledSinceStart_ = 0.0;
    double fixedAccumulator_ = 0.0;
    float scale_ = 1.0f;
    float fixedStep_ = kDefaultFixedStep;
    uint64_t frameCount_ = 0;
    uint64_t fixedStepCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace engine
