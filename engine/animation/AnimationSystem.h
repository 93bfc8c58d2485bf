#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator;
class AnimatorController;

// Advances every enabled animator on an active object once a frame, in the order they were first
// enabled. Engine side: animators enter it themselves.
class AnimationSystem : public EngineSystem {
public:
    void animate() override;
    int order() const override { return 0; }

    void add(Animator& animator);
    // True the first time an event of this controller and name finds no component to call.
    bool firstUnanswered(const AnimatorController& controller, std::string_view method);

    // For tests: animators made from now on keep a record of their parameter calls.
    void keepCallRecords(bool keep) { keepCallRecords_ = keep; }
    bool keepsCallRecords() const { return keepCallRecords_; }

private:
    std::vector<Ref<Animator>> animators_;
    std::set<std::pair<uint64_t, std::string>> unanswered_;
    bool keepCallRecords_ = false;
};

}  // namespace engine
