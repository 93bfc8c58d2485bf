/*
 * Holds the latest parameter calls as raw numbers and renders each as text when the list is asked
 * for, by the kind it was stored with.
 */
#include "engine/animation/AnimatorCallRecord.h"

#include "engine/core/NumberText.h"

namespace engine {

namespace {

std::string valueText(AnimatorCallKind kind, double value) {
    switch (kind) {
        case AnimatorCallKind::SetInt:
            // The value fits an int here because a SetInt call starts from one.
            return numberText(static_cast<int>(value));
        case AnimatorCallKind::SetFloat:
            return numberText(static_cast<float>(value));
        case AnimatorCallKind::SetBool:
            return value != 0.0 ? "true" : "false";
        case AnimatorCallKind::SetTrigger:
        case AnimatorCallKind::ResetTrigger:
            break;
    }
    return "";
}

}  // namespace

void AnimatorCallRecord::add(AnimatorCallKind kind, std::string_view name, double value) {
    // Dropping the oldest first keeps the size at kLimit: call 1025 pushes out call 1.
    if (entries_.size() == kLimit) entries_.pop_front();
    entries_.push_back({kind, std::string(name), value});
}

std::vector<AnimatorCall> AnimatorCallRecord::calls() const {
    std::vector<AnimatorCall> result;
    result.reserve(entries_.size());
    for (const Entry& e : entries_) result.push_back({e.kind, e.name, valueText(e.kind, e.value)});
    return result;
}

}  // namespace engine
