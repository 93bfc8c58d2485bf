/*
 * Runs coroutines on behalf of components and decides at which point of the frame each one goes
 * on. Starting a routine moves its handle into a pooled entry and resumes it at once; every
 * suspension leaves a Wait in the promise, which is then filed as a small record in a list or
 * heap. The frame passes collect due records in candidates_, sort them by serial and resume their
 * entries. Stopping a routine never searches those queues: a record is stale once its entry is
 * done or carries another waitNumber, and whoever reads it next drops it.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Component.h"
#include "engine/core/Guard.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

void RoutineScheduler::pushQueued(std::vector<Queued>& heap, const Queued& queued) {
    heap.push_back(queued);
    std::push_heap(heap.begin(), heap.end(), EndsLater{});
}

RoutineScheduler::~RoutineScheduler() { clear(); }

// Takes a spare entry before allocating one. waitNumber is deliberately not reset on reuse, since
// records of the former routine may still sit in a queue: if one was queued with number 1, finish
// raised the entry to 2 and the next resume makes it 3, so the old record can't match.
RoutineEntry& RoutineScheduler::makeEntry(Component& owner) {
    RoutineEntry* entry = nullptr;
    if (!spare_.empty()) {
        entry = spare_.back();
        spare_.pop_back();
    } else {
        // Entries are allocated one by one, so pointers and references to them survive the growth
        // of this vector while a routine starts others.
        entries_.push_back(std::make_unique<RoutineEntry>());
        entry = entries_.back().get();
    }
    entry->serial = nextSerial_++;
    entry->owner = &owner;
    entry->ownerId = owner.entityId();
    entry->name.clear();
    entry->wait = Wait{};
    entry->executing = entry->stopRequested = entry->done = false;
    entry->previousOfOwner = nullptr;
    // New entries go to the front, so an owner's list runs from the newest to the oldest routine.
    entry->nextOfOwner = owner.firstRoutine_;
    if (entry->nextOfOwner) entry->nextOfOwner->previousOfOwner = entry;
    owner.firstRoutine_ = entry;
    bySerial_.emplace(entry->serial, entry);
    return *entry;
}

// The first stretch of the body runs inside this call. On the early returns the coroutine is still
// owned by the parameter, whose destructor frees it without running any of the body.
RoutineHandle RoutineScheduler::start(Component& owner, Routine routine, std::string name) {
    if (!routine.valid()) return {};
    if (!owner.object().activeInHierarchy()) {
        runtime().log.warning("routine " + (name.empty() ? std::string("(unnamed)") : name) + " of " +
                              owner.className() + " not started: \"" + owner.object().name() + "\" is inactive");
        return {};
    }
    RoutineEntry& e = makeEntry(owner);
    // From here on the entry owns the coroutine frame, and only finish or clear destroys it.
    e.handle = routine.release();
    // Needed before the first resume: the body may await a child straight away, and ChildAwaiter
    // finds the parent by this number.
    e.handle.promise().serial = e.serial;
    e.name = std::move(name);
    resume(e);
    // The entry can be read even if the routine has ended, because nothing reuses it before
    // recycle.
    return RoutineHandle(e.done ? 0 : e.serial);
}

uint64_t RoutineScheduler::startChild(uint64_t parentSerial, Routine routine) {
    RoutineEntry* parent = find(parentSerial);
    if (!parent || !entityTable().alive(parent->ownerId)) return 0;
    // Read ahead of start, whose handle is empty for a child that ended at once. makeEntry gives
    // out exactly this number first; if start refuses, no routine has it and running reports
    // false.
    const uint64_t serial = nextSerial_;
    start(*parent->owner, std::move(routine));
    return serial;
}

// Runs the body up to its next suspension, then ends the routine or files its new wait. The body
// may start, stop or await other routines, so calls nest, and depth_ above zero keeps recycle from
// reusing entries meanwhile.
void RoutineScheduler::resume(RoutineEntry& entry) {
    ++entry.waitNumber;  // whatever was queued for the wait now over is stale
    entry.wait = Wait{};
    ++depth_;
    entry.executing = true;
    entry.handle.resume();
    entry.executing = false;
    --depth_;
    // The promise is still there after the body has ended, because final_suspend suspends and
    // leaves the destruction to finish.
    auto& promise = entry.handle.promise();
    // Tested before done(), which is also true after an exception. The owner may have been
    // destroyed during the run, hence the check before it is passed on.
    if (promise.failure) {
        const std::exception_ptr failure = promise.failure;
        promise.failure = nullptr;
        reportFailure(entityTable().alive(entry.ownerId) ? entry.owner : nullptr,
                      "routine " + (entry.name.empty() ? std::string("(unnamed)") : entry.name), failure);
        finish(entry);
    } else if (entry.handle.done() || entry.stopRequested) {
        // A stop from inside the body could only set stopRequested; the routine is ended here, now
        // that it is suspended.
        finish(entry);
    } else {
        registerWait(entry);
    }
}

void RoutineScheduler::registerWait(RoutineEntry& entry) {
    entry.wait = std::move(entry.handle.promise().wait);
    // These stamps keep a wait from being met in the pass that registered it: one made in frame 10
    // is not due before frame 11.
    entry.waitFrame = time_.frameCount();
    entry.waitFixedStep = time_.fixedStepCount();
    entry.waitEndOfFrame = endOfFramePasses_;
    Queued queued{&entry, entry.serial, entry.waitNumber, 0.0};
    const auto intoHeap = [&](std::vector<Queued>& heap, double now) {
        // A wait of 0.5 s registered at 2.0 s gets the target 2.5, on the clock of its own heap.
        entry.target = now + entry.wait.seconds;
        queued.target = entry.target;
        // What stopped routines left behind goes when it comes up; a lot of it, at once.
        if (heap.size() > 2 * bySerial_.size() + 64) {
            // With 10 running routines this happens above 84 records. Removing elements breaks the
            // heap order, so the heap is rebuilt before the push.
            std::erase_if(heap, [](const Queued& q) { return !current(q); });
            std::make_heap(heap.begin(), heap.end(), EndsLater{});
        }
        pushQueued(heap, queued);
    };
    switch (entry.wait.kind) {
        case Wait::Kind::NextFrame:
        case Wait::Kind::Until: everyFrame_.push_back(queued); break;
        case Wait::Kind::Seconds: intoHeap(scaled_, time_.preciseSinceStart()); break;
        case Wait::Kind::UnscaledSeconds: intoHeap(unscaled_, time_.preciseUnscaledSinceStart()); break;
        case Wait::Kind::FixedStep: fixedStep_.push_back(queued); break;
        case Wait::Kind::EndOfFrame: endOfFrame_.push_back(queued); break;
        case Wait::Kind::Routine:
            if (RoutineEntry* awaited = find(entry.wait.routine)) {
                // Kept by serial and not by pointer, so a waiter that ends first is simply not
                // found later, even if its entry has been reused.
                awaited->waiters.push_back(entry.serial);
            } else {
                entry.wait = waitFrame();  // already over: go on next frame
                everyFrame_.push_back(queued);
            }
            break;
    }
}

bool RoutineScheduler::isDue(RoutineEntry& entry) {
    // This also holds back a wait of 0 s, whose target is already reached in the frame that made
    // it.
    if (time_.frameCount() <= entry.waitFrame) return false;
    switch (entry.wait.kind) {
        case Wait::Kind::NextFrame: return true;
        case Wait::Kind::Seconds: return time_.preciseSinceStart() >= entry.target;
        case Wait::Kind::UnscaledSeconds: return time_.preciseUnscaledSinceStart() >= entry.target;
        case Wait::Kind::Until: {
            bool met = false;
            const bool ok = guarded(entry.owner, "routine condition", [&] { met = entry.wait.condition(); });
            if (!ok) {
                // A condition that failed ends its routine. finish changes waitNumber, so
                // resumeDue neither resumes the entry nor queues it again.
                entry.stopRequested = true;
                finish(entry);
                return false;
            }
            return met;
        }
        // The other kinds are not in the queues resumeDue reads; they go on through their own
        // passes or through resumeReleased.
        default: return false;
    }
}

// One by one off the heap while few are due; when many are, one sweep and a new heap is cheaper.
void RoutineScheduler::takeDueFromQueue(std::vector<Queued>& heap, double now) {
    // A pop costs about as much as sweeping this many entries.
    const size_t popsBeforeSweep = std::max<size_t>(32, heap.size() / 16);
    // The front has the earliest target, so the loop ends at the first one not yet due. A heap of
    // 1600 records allows 100 pops before the sweep, a small one 32.
    for (size_t pops = 0; !heap.empty() && heap.front().target <= now; ++pops) {
        if (pops == popsBeforeSweep) {
            // Records not yet due move to the front and the due ones to the tail, which is copied
            // without its stale records and cut off. The partition ignores heap order, so the rest
            // is made a heap again.
            const auto due = std::partition(heap.begin(), heap.end(), [now](const Queued& q) { return q.target > now; });
            std::copy_if(due, heap.end(), std::back_inserter(candidates_), current);
            heap.erase(due, heap.end());
            std::make_heap(heap.begin(), heap.end(), EndsLater{});
            return;
        }
        std::pop_heap(heap.begin(), heap.end(), EndsLater{});
        if (current(heap.back())) candidates_.push_back(heap.back());
        heap.pop_back();
    }
}

template <typename Due>
void RoutineScheduler::takeDueFromList(std::vector<Queued>& list, Due&& due) {
    // The remaining records are gathered in kept_ and swapped in, which drops stale ones and lets
    // both vectors keep their capacity.
    kept_.clear();
    for (const Queued& queued : list) {
        if (!current(queued)) continue;
        (due(*queued.entry) ? candidates_ : kept_).push_back(queued);
    }
    list.swap(kept_);
}

// In the order the routines were started, each looked at when its turn comes: one resumed before
// it may have made its condition true.
void RoutineScheduler::resumeDue() {
    candidates_.clear();
    kept_.clear();
    for (const Queued& queued : everyFrame_) {
        if (!current(queued)) continue;
        // Listed as a candidate and kept as well, since whether it is due is decided only at its
        // turn. If it is resumed, the kept record turns stale and falls out next frame.
        candidates_.push_back(queued);
        kept_.push_back(queued);
    }
    // Swapped before anything is resumed, because resumed routines append their next waits to
    // everyFrame_.
    everyFrame_.swap(kept_);
    takeDueFromQueue(scaled_, time_.preciseSinceStart());
    takeDueFromQueue(unscaled_, time_.preciseUnscaledSinceStart());
    sortCandidates();
    for (const Queued& queued : candidates_) {
        RoutineEntry& entry = *queued.entry;
        // A routine resumed earlier in this pass may have stopped this one, which makes the record
        // stale.
        if (!current(queued) || entry.executing) continue;
        if (isDue(entry)) {
            resume(entry);
        } else if (current(queued) && entry.wait.kind == Wait::Kind::Seconds) {
            // The record was already taken off the heap, so without this push the routine would
            // never be resumed.
            pushQueued(scaled_, queued);  // waited from this frame on: next frame then
        } else if (current(queued) && entry.wait.kind == Wait::Kind::UnscaledSeconds) {
            pushQueued(unscaled_, queued);
        }
    }
    resumeReleased();
    recycle();
}

void RoutineScheduler::sortCandidates() {
    std::sort(candidates_.begin(), candidates_.end(), [](const Queued& a, const Queued& b) { return a.serial < b.serial; });
}

// Unlike resumeDue this asks no isDue, as takeDueFromList has already chosen. Waiters of routines
// that end here stay in released_ until the next resumeDue.
void RoutineScheduler::resumeCandidates() {
    sortCandidates();
    for (const Queued& queued : candidates_) {
        if (current(queued) && !queued.entry->executing) resume(*queued.entry);
    }
    recycle();
}

void RoutineScheduler::resumeAfterFixedStep() {
    if (fixedStep_.empty()) return;
    candidates_.clear();
    takeDueFromList(fixedStep_, [this](const RoutineEntry& e) { return time_.fixedStepCount() > e.waitFixedStep; });
    resumeCandidates();
}

void RoutineScheduler::resumeAtEndOfFrame() {
    // Counted even when nobody waits, since registerWait stamps this number. A wait stamped 4 is
    // due in the pass that makes it 5; one registered during that pass is stamped 5 and waits for
    // the sixth.
    ++endOfFramePasses_;
    if (endOfFrame_.empty()) return;
    candidates_.clear();
    takeDueFromList(endOfFrame_, [this](const RoutineEntry& e) { return endOfFramePasses_ > e.waitEndOfFrame; });
    resumeCandidates();
}

// Ends a suspended routine: frees its frame, unlinks it from its owner and releases its waiters.
// Repeated calls do nothing.
void RoutineScheduler::finish(RoutineEntry& entry) {
    if (entry.done) return;
    if (entry.executing) {  // stopped from inside itself: end once it suspends
        entry.stopRequested = true;
        return;
    }
    // Set before destroy, which runs the destructors of the coroutine's locals: if one of them
    // stops this same routine, the nested call returns at the top.
    entry.done = true;
    ++entry.waitNumber;
    entry.wait = Wait{};
    entry.handle.destroy();
    entry.handle = {};
    bySerial_.erase(entry.serial);
    if (entry.previousOfOwner) {
        entry.previousOfOwner->nextOfOwner = entry.nextOfOwner;
    } else if (entityTable().alive(entry.ownerId)) {
        // The first entry of the list is pointed to by the component itself, which may be written
        // only while it is alive.
        entry.owner->firstRoutine_ = entry.nextOfOwner;
    }
    if (entry.nextOfOwner) entry.nextOfOwner->previousOfOwner = entry.previousOfOwner;
    entry.previousOfOwner = entry.nextOfOwner = nullptr;
    // Whoever waited for this routine goes on, whether it ended or was stopped: at the routine
    // point of the frame, never inside the call that stopped it.
    for (const uint64_t serial : entry.waiters) released_.push_back({serial, entry.serial});
    entry.waiters.clear();
    // Not put into spare_ directly, because resume or start further up the call stack may still
    // read this entry.
    ended_.push_back(&entry);
}

void RoutineScheduler::resumeReleased() {
    // Repeats because a resumed waiter may end and release its own waiters: if A waits for B and B
    // for C, the end of C can carry through to A in one call.
    while (!released_.empty()) {
        // The batch is moved out first, since resuming a waiter can append to released_ during the
        // loop.
        const std::vector<Release> releases = std::move(released_);
        released_.clear();
        for (const Release& release : releases) {
            RoutineEntry* waiter = find(release.waiter);
            if (waiter && !waiter->stopRequested && !waiter->executing && waiter->wait.kind == Wait::Kind::Routine &&
                waiter->wait.routine == release.awaited) {
                resume(*waiter);
            }
        }
    }
}

// Serials are not given out twice, so a number from an ended routine, or 0, finds nothing and is
// ignored.
void RoutineScheduler::stop(uint64_t serial) {
    if (RoutineEntry* entry = find(serial)) {
        entry->stopRequested = true;
        finish(*entry);
    }
}

void RoutineScheduler::stopNamed(const Component& owner, std::string_view name) {
    // Serials are collected first because each stop unlinks an entry from the list being walked.
    // Sorting turns newest first into the order of starting.
    std::vector<uint64_t> serials;
    for (RoutineEntry* e = owner.firstRoutine_; e; e = e->nextOfOwner) {
        if (e->name == name) serials.push_back(e->serial);
    }
    std::sort(serials.begin(), serials.end());
    for (const uint64_t s : serials) stop(s);
}

void RoutineScheduler::stopAll(const Component& owner) {
    if (!owner.firstRoutine_) return;
    std::vector<uint64_t> serials;
    for (RoutineEntry* e = owner.firstRoutine_; e; e = e->nextOfOwner) {
        // All are marked before the first one ends, so resumeReleased passes over those whose stop
        // is still to come.
        e->stopRequested = true;
        serials.push_back(e->serial);
    }
    std::sort(serials.begin(), serials.end());
    for (const uint64_t s : serials) stop(s);
}

bool RoutineScheduler::running(uint64_t serial) const { return find(serial) != nullptr; }

RoutineEntry* RoutineScheduler::find(uint64_t serial) const {
    const auto it = bySerial_.find(serial);
    return it == bySerial_.end() ? nullptr : it->second;
}

// Ended entries are reused once no routine is running: one may still be on the way out.
void RoutineScheduler::recycle() {
    if (depth_ > 0) return;
    spare_.insert(spare_.end(), ended_.begin(), ended_.end());
    ended_.clear();
}

// Frees every frame without releasing waiters. nextSerial_ keeps counting, so a handle from before
// can't match a routine started afterwards.
void RoutineScheduler::clear() {
    for (const auto& entry : entries_) {
        // Only the first entry of each list is pointed to by its component, so resetting that one
        // pointer detaches the whole list.
        if (!entry->done && !entry->previousOfOwner && entityTable().alive(entry->ownerId)) {
            entry->owner->firstRoutine_ = nullptr;
        }
        if (entry->handle) entry->handle.destroy();
        entry->handle = {};
        entry->done = true;
    }
    entries_.clear();
    ended_.clear();
    spare_.clear();
    bySerial_.clear();
    for (std::vector<Queued>* list : {&everyFrame_, &scaled_, &unscaled_, &fixedStep_, &endOfFrame_, &candidates_, &kept_}) {
        list->clear();
    }
    released_.clear();
}

// Routine and its waits.

bool Wait::await_ready() const noexcept { return kind == Kind::Routine && !runtime().routines.running(routine); }

Wait waitFrame() { return Wait{}; }

Wait waitSeconds(float seconds) {
    Wait w;
    w.kind = Wait::Kind::Seconds;
    w.seconds = seconds;
    return w;
}

Wait waitUnscaledSeconds(float seconds) {
    Wait w;
    w.kind = Wait::Kind::UnscaledSeconds;
    w.seconds = seconds;
    return w;
}

Wait waitUntil(std::function<bool()> condition) {
    Wait w;
    w.kind = Wait::Kind::Until;
    w.condition = std::move(condition);
    return w;
}

Wait waitFixedStep() {
    Wait w;
    w.kind = Wait::Kind::FixedStep;
    return w;
}

Wait waitEndOfFrame() {
    Wait w;
    w.kind = Wait::Kind::EndOfFrame;
    return w;
}

bool RoutineHandle::running() const { return serial_ != 0 && runtime().routines.running(serial_); }

// Awaiting the handle of an ended routine doesn't suspend at all, because await_ready is then
// true.
Wait RoutineHandle::operator co_await() const {
    Wait w;
    w.kind = Wait::Kind::Routine;
    w.routine = serial_;
    return w;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Starts the child within the parent's own run. A child's exception is reported for the child
// alone; the parent goes on as after a normal end.
bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    RoutineScheduler& scheduler = runtime().routines;
    const uint64_t serial = scheduler.startChild(parent.promise().serial, std::move(child));
    if (!scheduler.running(serial)) return false;  // it ended at once: go straight on
    Wait w;
    w.kind = Wait::Kind::Routine;
    w.routine = serial;
    // registerWait picks this up once the parent's resume returns, and adds the parent to the
    // child's waiters.
    parent.promise().wait = std::move(w);
    return true;
}

}  // namespace engine
