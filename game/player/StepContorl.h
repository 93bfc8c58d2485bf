#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

namespace engine {
class AudioSource;
}

class InputT2;

// The footsteps: a looping step sound on the rig whose pitch follows the walking speed, sampled
// every `timming` seconds, and which is silent while standing or in the air.
class StepContorl : public engine::Component {
public:
    static constexpr const char* kClassName = "StepContorl";
    static void describe(engine::ClassBuilder& b);

    engine::Ref<InputT2> t2;
    float dis = 0.0f;
    engine::Ref<engine::AudioSource> au;
    float timming = 0.5f;
    float RunningSpeed = 0.0f;
    float time = 0.0f;
    engine::Vec3 lastpos;

    void onStarted() override;
    void onFrameStep() override;

private:
    void sample(engine::AudioSource& source);
};
