#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class Time;

// Runs the resumable routines of all components, in the order they were started.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();

    // Runs the routine to its first wait. Empty handle when it ended there or could not start.
    RoutineHandle start(Component& owner, Routine routine, std::string name = {});
    // The serial of the routine started, even when it has already ended.
    uint64_t startChild(uint64_t parentSerial, Routine routine);
    void stop(uint64_t serial);
    void stopNamed(const Component& owner, std::string_view name);
    void stopAll(const Component& owner);
    bool running(uint64_t serial) const;
    size_t count() const { return bySerial_.size(); }

    // Frame points.
    void resumeDue();
    void resumeAfterFixedStep();
    void resumeAtEndOfFrame();

    // Ends every routine without resuming any (teardown).
    void clear();

private:
    struct Entry {
        uint64_t serial = 0;
        Routine::Handle handle;
        Component* owner = nullptr;
        EntityId ownerId;
        std::string name;
        Wait wait;
        double target = 0.0;
        uint64_t waitFrame = 0;
        uint64_t waitFixedStep = 0;
        uint64_t waitEndOfFrame = 0;
        std::vector<uint64_t> waiters;
        bool executing = false;
        bool stopRequested = false;
        bool done = false;
    };

    void resume(Entry& entry);
    void countWait(const Entry& entry, int change);
    void registerWait(Entry& entry);
    bool isDue(Entry& entry);
    void finish(Entry& entry);
    void resumeReleased();
    void compact();
    Entry* find(uint64_t serial) const;

    const Time& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<uint64_t, Entry*> bySerial_;
    // Waiters whose awaited routine has ended, to go on at the next due pass.
    struct Release {
        uint64_t waiter;
        uint64_t awaited;
    };
    std::vector<Release> released_;
    uint64_t nextSerial_ = 1;
    uint64_t endOfFramePasses_ = 0;
    int depth_ = 0;
    bool anyFinished_ = false;
    // How many routines wait for these points, so frames without any skip the walk.
    size_t fixedStepWaiters_ = 0;
    size_t endOfFrameWaiters_ = 0;
};

}  // namespace engine
