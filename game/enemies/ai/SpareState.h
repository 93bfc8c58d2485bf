#pragma once

#include <string>
#include <vector>

#include "engine/core/RecordCodec.h"
#include "engine/core/Ref.h"
#include "engine/data/AudioClip.h"
#include "engine/ui/MethodListener.h"

namespace VigilAISpace {

// A named extra state that interrupts a creature's behaviour for a time, or until it is left.
struct SpareState {
    enum class ExitMethod { ExitAfterTime, ManualExit };

    std::string stateName{};
    std::vector<std::string> animsToPlay{};
    float animT = 0.25f;  // seconds of cross-fade
    bool playAudio = false;
    std::vector<engine::Ref<engine::AudioClip>> audiosToPlay{};
    ExitMethod exitMethod = ExitMethod::ExitAfterTime;
    float exitTimer = 3.0f;  // seconds
    std::vector<engine::MethodListener> enterEvent{};
    std::vector<engine::MethodListener> exitEvent{};

    static void describeRecord(engine::RecordFields<SpareState>& f);
};

}  // namespace VigilAISpace
