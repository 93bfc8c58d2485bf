#pragma once

#include <cstddef>
#include <deque>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorCall.h"

namespace engine {

// The parameter calls made on one animator since it was last cleared, the latest kLimit of them.
class AnimatorCallRecord {
public:
    static constexpr size_t kLimit = 1024;

    void add(AnimatorCallKind kind, std::string_view name, double value);
    std::vector<AnimatorCall> calls() const;
    void clear() { entries_.clear(); }

private:
    struct Entry {
        AnimatorCallKind kind;
        std::string name;
        double value;  // formatted only when read
    };
    std::deque<Entry> entries_;
};

}  // namespace engine
