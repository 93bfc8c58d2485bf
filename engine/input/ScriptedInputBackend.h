#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/input/InputBackend.h"

namespace engine {

// Input from a timeline, for tests and headless runs. An event is due in the first frame whose
// number (the first frame is 1) or unscaled time since start reaches its key; events that fall
// due in the same frame arrive in the order they were scripted.
class ScriptedInputBackend : public InputBackend {
public:
    void atFrame(uint64_t frame, InputEvent event);
    // Not a number or an infinity is refused with a log line.
    void atTime(double unscaledSeconds, InputEvent event);

    void poll(InputFrame& frame) override;

    size_t pendingCount() const { return timeline_.size(); }
    void clear() { timeline_.clear(); }

private:
    struct Entry {
        bool byFrame = true;
        uint64_t frame = 0;
        double time = 0.0;
        InputEvent event;
    };
    static bool isDue(const Entry& entry, const InputFrame& frame);

    std::vector<Entry> timeline_;
};

}  // namespace engine
