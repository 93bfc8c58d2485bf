#pragma once

#include <chrono>

namespace engine {

// Where the frame loop takes each frame's real time from.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    // The real time since the previous frame, in seconds.
    virtual float nextFrameTime() = 0;
    // Forgets the time since the last frame: after a pause, the next frame is a short one.
    virtual void restart() {}
};

// The same exact step every frame: headless runs repeat exactly.
class FixedClock : public FrameClock {
public:
    explicit FixedClock(float step = 1.0f / 64.0f) : step_(step) {}
    float nextFrameTime() override { return step_; }

private:
    float step_;
};

// The wall clock, paced to a target frame rate.
class RealClock : public FrameClock {
public:
    explicit RealClock(int targetFrameRate = 60);
    float nextFrameTime() override;
    void restart() override { last_ = Clock::now(); }

private:
    using Clock = std::chrono::steady_clock;
    Clock::duration frameBudget_;
    Clock::time_point last_;
};

}  // namespace engine
