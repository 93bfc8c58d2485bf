/*
 * Holds scripted events until the polled frame reaches their frame number or time, then moves them
 * into that frame.
 */
#include "engine/input/ScriptedInputBackend.h"

#include <cmath>
#include <utility>

#include "engine/core/World.h"

namespace engine {

void ScriptedInputBackend::atFrame(uint64_t frame, InputEvent event) {
    timeline_.push_back({true, frame, 0.0, std::move(event)});
}

void ScriptedInputBackend::atTime(double unscaledSeconds, InputEvent event) {
    // NaN or positive infinity would never compare as due and would stay pending.
    if (!std::isfinite(unscaledSeconds)) {
        log().warning("scripted input: an event at a time that is not finite was refused");
        return;
    }
    timeline_.push_back({false, 0, unscaledSeconds, std::move(event)});
}

bool ScriptedInputBackend::isDue(const Entry& entry, const InputFrame& frame) {
    // Reaching the key is enough: an event at 0.05 s, polled at 0.04 and then 0.06, arrives with
    // the second poll.
    return entry.byFrame ? entry.frame <= frame.frameNumber : entry.time <= frame.unscaledTime;
}

void ScriptedInputBackend::poll(InputFrame& frame) {
    std::vector<Entry> later;
    for (Entry& entry : timeline_) {
        if (isDue(entry, frame)) {
            frame.events.push_back(std::move(entry.event));
        } else {
            later.push_back(std::move(entry));
        }
    }
    // Keeps the undue entries in scripted order.
    timeline_ = std::move(later);
}

}  // namespace engine
