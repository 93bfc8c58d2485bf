/*
 * Sleeps until the frame budget since the last call has passed, then returns the time that really
 * went by.
 */
#include "engine/core/FrameClock.h"

#include <thread>

namespace engine {

RealClock::RealClock(int targetFrameRate)
    : frameBudget_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
          1.0 / (targetFrameRate > 0 ? targetFrameRate : 60)))),
      last_(Clock::now()) {}

float RealClock::nextFrameTime() {
    const Clock::time_point due = last_ + frameBudget_;
    if (Clock::now() < due) std::this_thread::sleep_until(due);
    const Clock::time_point now = Clock::now();
    const std::chrono::duration<float> elapsed = now - last_;
    // Counted from now, not from due, so a late frame is not made up by shorter ones.
    last_ = now;
    return elapsed.count();
}

}  // namespace engine
