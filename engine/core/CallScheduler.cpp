/*
 * Runs methods by name after a delay or at intervals. A call lives in a slot of calls_, linked
 * into its component's list, while a small Queued copy waits in a heap ordered by due time.
 * Cancelling frees the slot but leaves the copy behind, so a copy counts only while its slot is
 * live and has the same order number. runDue() takes the due copies out first and then makes the
 * calls, which may themselves add or cancel calls.
 */
#include "engine/core/CallScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// For heaps with the earliest due (then the first added) on top.
constexpr auto kLater = [](const auto& a, const auto& b) { return a.due != b.due ? a.due > b.due : a.order > b.order; };

}  // namespace

// The component's stored slot is used only if it is in range, live and owned by the same entity
// id; otherwise the component counts as having no calls.
int32_t CallScheduler::firstOf(const Component& target) const {
    const int32_t first = target.firstCall_;
    const bool valid = first >= 0 && static_cast<size_t>(first) < calls_.size() && calls_[first].live &&
                       calls_[first].targetId == target.entityId();
    return valid ? first : -1;
}

void CallScheduler::add(Component& target, std::string_view method, float delaySeconds, float intervalSeconds) {
    int32_t slot;
    if (!spare_.empty()) {
        slot = spare_.back();
        spare_.pop_back();
    } else {
        slot = static_cast<int32_t>(calls_.size());
        calls_.emplace_back();
    }
    // Taken after emplace_back, which may move the whole vector.
    Call& call = calls_[static_cast<size_t>(slot)];
    call.target = &target;
    call.targetId = target.entityId();
    call.method.assign(method);
    // A negative delay counts as 0, so the call is due at once but still waits for a runDue() that
    // collects it.
    call.due = time_.preciseSinceStart() + std::max(0.0f, delaySeconds);
    call.interval = intervalSeconds;
    call.order = nextOrder_++;
    call.repeats = 0;
    call.live = true;
    call.previous = -1;
    // New calls go to the front of the component's list; the list order does not affect the order
    // of running.
    call.next = firstOf(target);
    if (call.next >= 0) calls_[static_cast<size_t>(call.next)].previous = slot;
    target.firstCall_ = slot;
    ++live_;
    // Limits the leftovers of cancelled calls: with 10 live calls the queue is cleaned once it
    // holds more than 84 entries. The new call is already counted in live_ but not yet queued.
    if (queue_.size() > 2 * live_ + 64) dropCancelled();
    push({call.due, call.order, slot});
}

void CallScheduler::push(const Queued& queued) {
    queue_.push_back(queued);
    std::push_heap(queue_.begin(), queue_.end(), kLater);
}

// Queued copies of cancelled calls go when they come up; many cancels make the queue anew.
void CallScheduler::dropCancelled() {
    std::erase_if(queue_, [this](const Queued& q) {
        const Call& call = calls_[static_cast<size_t>(q.slot)];
        // A live slot with another order number has been reused, so this copy belongs to an
        // earlier call.
        return !call.live || call.order != q.order;
    });
    std::make_heap(queue_.begin(), queue_.end(), kLater);
}

// Off its target's list and free for reuse. The target is touched only while it is there.
void CallScheduler::release(int32_t slot) {
    Call& call = calls_[static_cast<size_t>(slot)];
    // No previous call means this is the head of the list, whose link is kept in the component
    // itself.
    if (call.previous >= 0) {
        calls_[static_cast<size_t>(call.previous)].next = call.next;
    } else if (entityTable().alive(call.targetId)) {
        call.target->firstCall_ = call.next;
    }
    if (call.next >= 0) calls_[static_cast<size_t>(call.next)].previous = call.previous;
    call.live = false;
    call.target = nullptr;
    call.previous = call.next = -1;
    spare_.push_back(slot);
    --live_;
}

void CallScheduler::cancel(const Component& target, std::string_view method) {
    for (int32_t slot = firstOf(target); slot >= 0;) {
        // Read before release(), which resets the links of the slot.
        const int32_t next = calls_[static_cast<size_t>(slot)].next;
        if (calls_[static_cast<size_t>(slot)].method == method) release(slot);
        slot = next;
    }
}

void CallScheduler::cancelAll(const Component& target) {
    for (int32_t slot = firstOf(target); slot >= 0;) {
        const int32_t next = calls_[static_cast<size_t>(slot)].next;
        release(slot);
        slot = next;
    }
}

bool CallScheduler::pending(const Component& target, std::string_view method) const {
    for (int32_t slot = firstOf(target); slot >= 0; slot = calls_[static_cast<size_t>(slot)].next) {
        if (calls_[static_cast<size_t>(slot)].method == method) return true;
    }
    return false;
}

// The calls due now, earliest first: one by one off the heap while few are due; when many are,
// one sweep, a sort and a new heap cost less.
void CallScheduler::takeDue(double now) {
    // A pop costs about as much as sweeping this many entries.
    const size_t popsBeforeSweep = std::max<size_t>(32, queue_.size() / 16);
    // Also discards the entries of the last run, since runDue() only steps through due_ by index.
    due_.clear();
    for (size_t pops = 0; !queue_.empty() && queue_.front().due <= now; ++pops) {
        // The limit is a sixteenth of the queue but at least 32: 1600 entries allow 100 pops
        // before the sweep, 320 entries allow 32.
        if (pops == popsBeforeSweep) {
            // Entries not yet due move to the front, so the due ones form a tail that can be cut
            // off. This breaks the heap order, hence the make_heap below.
            const auto due = std::partition(queue_.begin(), queue_.end(), [now](const Queued& q) { return q.due > now; });
            due_.insert(due_.end(), due, queue_.end());
            queue_.erase(due, queue_.end());
            std::make_heap(queue_.begin(), queue_.end(), kLater);
            std::sort(due_.begin(), due_.end(), [](const Queued& a, const Queued& b) { return kLater(b, a); });
            return;
        }
        std::pop_heap(queue_.begin(), queue_.end(), kLater);
        due_.push_back(queue_.back());
        queue_.pop_back();
    }
}

// A repeating call due again within this frame waits among the rest in catchUp_.
void CallScheduler::runDue() {
    const double now = time_.preciseSinceStart();
    const uint64_t frame = time_.frameCount();
    if (queue_.empty() || queue_.front().due > now) return;
    takeDue(now);
    size_t next = 0;
    while (next < due_.size() || !catchUp_.empty()) {
        Queued queued;
        // Merges two ordered sources, the sorted due_ and the catchUp_ heap, so repeats interleave
        // with other calls by due time.
        if (catchUp_.empty() || (next < due_.size() && !kLater(due_[next], catchUp_.front()))) {
            queued = due_[next++];
        } else {
            std::pop_heap(catchUp_.begin(), catchUp_.end(), kLater);
            queued = catchUp_.back();
            catchUp_.pop_back();
        }
        Call& call = calls_[static_cast<size_t>(queued.slot)];
        // The slot may have been freed, or freed and reused, by a call made earlier in this loop.
        if (!call.live || call.order != queued.order) continue;  // cancelled
        if (!entityTable().alive(call.targetId)) {
            release(queued.slot);
            continue;
        }
        if (call.repeatFrame != frame) {
            call.repeatFrame = frame;
            call.repeats = 0;
        }
        if (++call.repeats > kMaxRepeatsPerFrame) {
            // Goes back with its due time unchanged, so the repeats left over are postponed rather
            // than lost.
            push(queued);  // the rest next frame
            continue;
        }
        Component* target = call.target;
        method_ = call.method;  // the call may add calls, which moves this one
        if (call.interval > 0.0) {
            // Counted from the due time, not from now, so late frames cause no drift. With
            // interval 0.25, due 0.5 and now 1.1, it runs for 0.5, 0.75 and 1.0, then waits for
            // 1.25. Rescheduling before the call lets the method cancel its own repeats.
            call.due += call.interval;
            const Queued again{call.due, call.order, queued.slot};
            if (call.due <= now) {
                catchUp_.push_back(again);
                std::push_heap(catchUp_.begin(), catchUp_.end(), kLater);
            } else {
                push(again);
            }
        } else {
            // An interval of 0 or less means once. The slot is freed before the call, so the
            // method no longer sees itself as pending and can add itself again.
            release(queued.slot);
        }
        // From here on the reference `call` may dangle, so only the copied target and name are
        // used.
        target->callMethod(method_);
    }
}

void CallScheduler::clear() {
    for (const Call& call : calls_) {
        // Only the first call of each list is linked from its component, so resetting the heads is
        // enough. Components no longer alive are not touched.
        if (call.live && call.previous < 0 && entityTable().alive(call.targetId)) call.target->firstCall_ = -1;
    }
    calls_.clear();
    spare_.clear();
    queue_.clear();
    // Emptying due_ and catchUp_ also ends the loop in runDue() if a called method clears the
    // scheduler.
    due_.clear();
    catchUp_.clear();
    live_ = 0;
}

}  // namespace engine
