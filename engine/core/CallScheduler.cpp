#include "engine/core/CallScheduler.h"

#include <algorithm>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// A repeating call with a tiny interval catches up this many times a frame at most.
constexpr int kMaxRepeatsPerFrame = 1000;
}  // namespace

void CallScheduler::add(Component& target, std::string_view method, float delaySeconds, float intervalSeconds) {
    Entry entry;
    entry.target = &target;
    entry.targetId = target.entityId();
    entry.method = std::string(method);
    entry.due = time_.preciseSinceStart() + std::max(0.0f, delaySeconds);
    entry.interval = intervalSeconds;
    entry.order = nextOrder_++;
    earliestDue_ = entries_.empty() ? entry.due : std::min(earliestDue_, entry.due);
    entries_.push_back(std::move(entry));
}

bool CallScheduler::matches(const Entry& e, const Component& target) const {
    return !e.over && e.targetId == target.entityId();
}

void CallScheduler::cancel(const Component& target, std::string_view method) {
    for (Entry& e : entries_) {
        if (matches(e, target) && e.method == method) e.over = true;
    }
}

void CallScheduler::cancelAll(const Component& target) {
    for (Entry& e : entries_) {
        if (matches(e, target)) e.over = true;
    }
}

bool CallScheduler::pending(const Component& target, std::string_view method) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return matches(e, target) && e.method == method; });
}

void CallScheduler::runDue() {
    const double now = time_.preciseSinceStart();
    if (entries_.empty() || now < earliestDue_) return;
    std::vector<size_t> due;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].over && entries_[i].due <= now) due.push_back(i);
    }
    std::sort(due.begin(), due.end(), [this](size_t a, size_t b) {
        const Entry& ea = entries_[a];
        const Entry& eb = entries_[b];
        return ea.due != eb.due ? ea.due < eb.due : ea.order < eb.order;
    });
    for (const size_t index : due) {
        for (int repeat = 0; repeat < kMaxRepeatsPerFrame; ++repeat) {
            Entry& entry = entries_[index];
            if (entry.over || entry.due > now) break;
            if (!entityTable().alive(entry.targetId)) {
                entry.over = true;
                break;
            }
            if (entry.interval > 0.0) {
                entry.due += entry.interval;
            } else {
                entry.over = true;
            }
            Component* target = entry.target;
            const std::string method = entry.method;  // the call may add entries and move this one
            target->callMethod(method);
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return e.over; });
    earliestDue_ = std::numeric_limits<double>::infinity();
    for (const Entry& e : entries_) earliestDue_ = std::min(earliestDue_, e.due);
}

}  // namespace engine
