#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Entity.h"

namespace engine {

class Component;
class Time;

// Delayed and repeating calls of methods by name, in scaled time. Each component's calls are
// linked from the component, so cancelling and asking cost only its own; the calls wait in order
// of due time, so a frame looks only at those that are due.
class CallScheduler {
public:
    // A repeating call with a tiny interval catches up this many times a frame at most.
    static constexpr int kMaxRepeatsPerFrame = 1000;

    explicit CallScheduler(const Time& time) : time_(time) {}

    void add(Component& target, std::string_view method, float delaySeconds, float intervalSeconds);
    void cancel(const Component& target, std::string_view method);
    void cancelAll(const Component& target);
    bool pending(const Component& target, std::string_view method) const;
    size_t count() const { return live_; }

    // Makes every call that is due, in order of due time and then of adding; a repeating one as
    // often as its interval fits. Calls added meanwhile wait for the next frame.
    void runDue();
    void clear();

private:
    struct Call {
        Component* target = nullptr;
        EntityId targetId;
        std::string method;
        double due = 0.0;
        double interval = -1.0;  // below 0: once
        uint64_t order = 0;      // of adding; tells a queued copy of a call it has replaced
        int32_t previous = -1;   // the target's other calls
        int32_t next = -1;
        uint64_t repeatFrame = 0;
        int repeats = 0;  // in repeatFrame
        bool live = false;
    };
    struct Queued {
        double due;
        uint64_t order;
        int32_t slot;
    };

    int32_t firstOf(const Component& target) const;
    void takeDue(double now);
    void release(int32_t slot);
    void push(const Queued& queued);
    void dropCancelled();

    const Time& time_;
    std::vector<Call> calls_;
    std::vector<int32_t> spare_;
    std::vector<Queued> queue_;  // a heap, the earliest due on top
    std::vector<Queued> due_;
    std::vector<Queued> catchUp_;
    std::string method_;  // of the call being made
    size_t live_ = 0;
    uint64_t nextOrder_ = 1;
};

}  // namespace engine
