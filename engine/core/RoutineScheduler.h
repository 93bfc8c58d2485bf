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

// One routine as the scheduler keeps it. Each component's routines are linked from the
// component, so stopping them costs only its own.
struct RoutineEntry {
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
    // Grows with every resume, so what was queued for an earlier wait is told apart.
    uint64_t waitNumber = 0;
    std::vector<uint64_t> waiters;
    RoutineEntry* previousOfOwner = nullptr;
    RoutineEntry* nextOfOwner = nullptr;
    bool executing = false;
    bool stopRequested = false;
    bool done = false;
};

// Runs the resumable routines of all components. Routines due at one point of the frame go on in
// the order they were started. Waits for time sit in queues by their end, so a frame looks only
// at the routines whose wait is over (or is looked at every frame: next frame, until).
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
    // A wait as queued: the routine (and its serial, to sort by) and which of its waits it was.
    struct Queued {
        RoutineEntry* entry;
        uint64_t serial;
        uint64_t waitNumber;
        double target;
    };
    // Waiters whose awaited routine has ended, to go on at the next due pass.
    struct Release {
        uint64_t waiter;
        uint64_t awaited;
    };

    static bool current(const Queued& queued) {
        return !queued.entry->done && queued.entry->waitNumber == queued.waitNumber;
    }
    // Heaps with the earliest target on top.
    struct EndsLater {
        bool operator()(const Queued& a, const Queued& b) const { return a.target > b.target; }
    };
    static void pushQueued(std::vector<Queued>& heap, const Queued& queued);
    RoutineEntry& makeEntry(Component& owner);
    void resume(RoutineEntry& entry);
    void registerWait(RoutineEntry& entry);
    bool isDue(RoutineEntry& entry);
    void finish(RoutineEntry& entry);
    void resumeReleased();
    void takeDueFromQueue(std::vector<Queued>& heap, double now);
    // Moves the current waits of a list that are due into candidates_, keeping the rest.
    template <typename Due>
    void takeDueFromList(std::vector<Queued>& list, Due&& due);
    void sortCandidates();
    void resumeCandidates();
    void recycle();
    RoutineEntry* find(uint64_t serial) const;

    const Time& time_;
    std::vector<std::unique_ptr<RoutineEntry>> entries_;  // every entry made; ended ones are reused
    std::vector<RoutineEntry*> ended_;                      // to reuse once no pass is on
    std::vector<RoutineEntry*> spare_;
    std::unordered_map<uint64_t, RoutineEntry*> bySerial_;
    std::vector<Queued> everyFrame_;     // next frame, until
    std::vector<Queued> scaled_;         // a heap by target, the earliest on top
    std::vector<Queued> unscaled_;       // likewise
    std::vector<Queued> fixedStep_;
    std::vector<Queued> endOfFrame_;
    std::vector<Queued> candidates_;
    std::vector<Queued> kept_;
    std::vector<Release> released_;
    uint64_t nextSerial_ = 1;
    uint64_t endOfFramePasses_ = 0;
    int depth_ = 0;
};

}  // namespace engine
