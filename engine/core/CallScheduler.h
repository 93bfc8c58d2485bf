#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Entity.h"

namespace engine {

class Component;
class Time;

// Delayed and repeating calls of methods by name, in scaled time.
class CallScheduler {
public:
    explicit CallScheduler(const Time& time) : time_(time) {}

    void add(Component& target, std::string_view method, float delaySeconds, float intervalSeconds);
    void cancel(const Component& target, std::string_view method);
    void cancelAll(const Component& target);
    bool pending(const Component& target, std::string_view method) const;
    size_t count() const { return entries_.size(); }

    // Makes every call that is due, earliest first.
    void runDue();
    void clear() {
        entries_.clear();
        earliestDue_ = 0.0;
    }

private:
    struct Entry {
        Component* target = nullptr;
        EntityId targetId;
        std::string method;
        double due = 0.0;
        double interval = -1.0;  // below 0: once
        uint64_t order = 0;
        bool over = false;
    };

    bool matches(const Entry& e, const Component& target) const;

    const Time& time_;
    std::vector<Entry> entries_;
    uint64_t nextOrder_ = 0;
    double earliestDue_ = 0.0;  // no call is due before this (cancelled ones may be later)
};

}  // namespace engine
