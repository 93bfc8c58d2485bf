#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Guard.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() { clear(); }

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine, std::string name) {
    if (!routine.valid()) return {};
    if (!owner.object().activeInHierarchy()) {
        runtime().log.warning("routine " + (name.empty() ? std::string("(unnamed)") : name) + " of " +
                              owner.className() + " not started: \"" + owner.object().name() + "\" is inactive");
        return {};
    }
    auto entry = std::make_unique<Entry>();
    entry->serial = nextSerial_++;
    entry->handle = routine.release();
    entry->handle.promise().serial = entry->serial;
    entry->owner = &owner;
    entry->ownerId = owner.entityId();
    entry->name = std::move(name);
    Entry& e = *entry;
    bySerial_.emplace(e.serial, &e);
    entries_.push_back(std::move(entry));
    resume(e);
    return RoutineHandle(e.done ? 0 : e.serial);
}

uint64_t RoutineScheduler::startChild(uint64_t parentSerial, Routine routine) {
    Entry* parent = find(parentSerial);
    if (!parent || !entityTable().alive(parent->ownerId)) return 0;
    const uint64_t serial = nextSerial_;
    start(*parent->owner, std::move(routine));
    return serial;
}

void RoutineScheduler::countWait(const Entry& entry, int change) {
    if (entry.wait.kind == Wait::Kind::FixedStep) fixedStepWaiters_ += static_cast<size_t>(change);
    if (entry.wait.kind == Wait::Kind::EndOfFrame) endOfFrameWaiters_ += static_cast<size_t>(change);
}

void RoutineScheduler::resume(Entry& entry) {
    countWait(entry, -1);
    entry.wait = Wait{};
    ++depth_;
    entry.executing = true;
    entry.handle.resume();
    entry.executing = false;
    --depth_;
    auto& promise = entry.handle.promise();
    if (promise.failure) {
        const std::exception_ptr failure = promise.failure;
        promise.failure = nullptr;
        reportFailure(entityTable().alive(entry.ownerId) ? entry.owner : nullptr,
                      "routine " + (entry.name.empty() ? std::string("(unnamed)") : entry.name), failure);
        finish(entry);
    } else if (entry.handle.done() || entry.stopRequested) {
        finish(entry);
    } else {
        registerWait(entry);
    }
}

void RoutineScheduler::registerWait(Entry& entry) {
    entry.wait = std::move(entry.handle.promise().wait);
    entry.waitFrame = time_.frameCount();
    entry.waitFixedStep = time_.fixedStepCount();
    entry.waitEndOfFrame = endOfFramePasses_;
    switch (entry.wait.kind) {
        case Wait::Kind::Seconds: entry.target = time_.preciseSinceStart() + entry.wait.seconds; break;
        case Wait::Kind::UnscaledSeconds: entry.target = time_.preciseUnscaledSinceStart() + entry.wait.seconds; break;
        case Wait::Kind::Routine: {
            Entry* awaited = find(entry.wait.routine);
            if (awaited) {
                awaited->waiters.push_back(entry.serial);
            } else {
                entry.wait = waitFrame();  // already over: go on next frame
            }
            break;
        }
        default: break;
    }
    countWait(entry, +1);
}

bool RoutineScheduler::isDue(Entry& entry) {
    if (time_.frameCount() <= entry.waitFrame) return false;
    switch (entry.wait.kind) {
        case Wait::Kind::NextFrame: return true;
        case Wait::Kind::Seconds: return time_.preciseSinceStart() >= entry.target;
        case Wait::Kind::UnscaledSeconds: return time_.preciseUnscaledSinceStart() >= entry.target;
        case Wait::Kind::Until: {
            bool met = false;
            const bool ok = guarded(entry.owner, "routine condition", [&] { met = entry.wait.condition(); });
            if (!ok) {
                entry.stopRequested = true;
                finish(entry);
                return false;
            }
            return met;
        }
        default: return false;
    }
}

void RoutineScheduler::resumeDue() {
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (!entry.done && !entry.executing && isDue(entry)) resume(entry);
    }
    resumeReleased();
    compact();
}

void RoutineScheduler::resumeAfterFixedStep() {
    if (fixedStepWaiters_ == 0) return;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (!entry.done && !entry.executing && entry.wait.kind == Wait::Kind::FixedStep &&
            time_.fixedStepCount() > entry.waitFixedStep) {
            resume(entry);
        }
    }
    compact();
}

void RoutineScheduler::resumeAtEndOfFrame() {
    ++endOfFramePasses_;
    if (endOfFrameWaiters_ == 0) return;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (!entry.done && !entry.executing && entry.wait.kind == Wait::Kind::EndOfFrame &&
            endOfFramePasses_ > entry.waitEndOfFrame) {
            resume(entry);
        }
    }
    compact();
}

void RoutineScheduler::finish(Entry& entry) {
    if (entry.done) return;
    if (entry.executing) {  // stopped from inside itself: end once it suspends
        entry.stopRequested = true;
        return;
    }
    entry.done = true;
    anyFinished_ = true;
    countWait(entry, -1);
    entry.wait = Wait{};
    entry.handle.destroy();
    entry.handle = {};
    bySerial_.erase(entry.serial);
    // Whoever waited for this routine goes on, whether it ended or was stopped: at the routine
    // point of the frame, never inside the call that stopped it.
    for (const uint64_t serial : entry.waiters) released_.push_back({serial, entry.serial});
    entry.waiters.clear();
}

void RoutineScheduler::resumeReleased() {
    while (!released_.empty()) {
        const std::vector<Release> releases = std::move(released_);
        released_.clear();
        for (const Release& release : releases) {
            Entry* waiter = find(release.waiter);
            if (waiter && !waiter->stopRequested && !waiter->executing && waiter->wait.kind == Wait::Kind::Routine &&
                waiter->wait.routine == release.awaited) {
                resume(*waiter);
            }
        }
    }
}

void RoutineScheduler::stop(uint64_t serial) {
    if (Entry* entry = find(serial)) {
        entry->stopRequested = true;
        finish(*entry);
    }
}

void RoutineScheduler::stopNamed(const Component& owner, std::string_view name) {
    std::vector<uint64_t> serials;
    for (const auto& entry : entries_) {
        if (!entry->done && entry->owner == &owner && entry->ownerId == owner.entityId() && entry->name == name) {
            serials.push_back(entry->serial);
        }
    }
    for (const uint64_t s : serials) stop(s);
}

void RoutineScheduler::stopAll(const Component& owner) {
    std::vector<uint64_t> serials;
    for (const auto& entry : entries_) {
        if (!entry->done && entry->ownerId == owner.entityId()) {
            entry->stopRequested = true;
            serials.push_back(entry->serial);
        }
    }
    for (const uint64_t s : serials) stop(s);
}

bool RoutineScheduler::running(uint64_t serial) const { return find(serial) != nullptr; }

RoutineScheduler::Entry* RoutineScheduler::find(uint64_t serial) const {
    const auto it = bySerial_.find(serial);
    return it == bySerial_.end() ? nullptr : it->second;
}

void RoutineScheduler::compact() {
    if (depth_ > 0 || !anyFinished_) return;
    anyFinished_ = false;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->done; });
}

void RoutineScheduler::clear() {
    for (auto& entry : entries_) {
        if (entry->handle) entry->handle.destroy();
        entry->handle = {};
        entry->done = true;
    }
    entries_.clear();
    bySerial_.clear();
    released_.clear();
    fixedStepWaiters_ = endOfFrameWaiters_ = 0;
    anyFinished_ = false;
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

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    RoutineScheduler& scheduler = runtime().routines;
    const uint64_t serial = scheduler.startChild(parent.promise().serial, std::move(child));
    if (!scheduler.running(serial)) return false;  // it ended at once: go straight on
    Wait w;
    w.kind = Wait::Kind::Routine;
    w.routine = serial;
    parent.promise().wait = std::move(w);
    return true;
}

}  // namespace engine
