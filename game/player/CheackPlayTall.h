#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec3.h"

class InputT2;

// Brings a player who has left the playable heights back: once the lift is down, a rig whose local
// height stays above -8.5 or below -21 for `time` seconds is put on the nearest rescue point. The
// search looks at five points a frame.
class CheackPlayTall : public engine::Component {
public:
    static constexpr const char* kClassName = "CheackPlayTall";
    static void describe(engine::ClassBuilder& b);

    static constexpr float kHighest = -8.5f;
    static constexpr float kLowest = -21.0f;
    static constexpr int kPointsAFrame = 5;

    float nowTime = 0.0f;
    float time = 2.0f;
    std::vector<engine::Ref<engine::Transform>> targetPosArr;
    engine::Ref<InputT2> inputt2;
    float min = 0.0f;
    engine::Vec3 targetPos;

    void onStarted() override;
    void onFrameStep() override;

    engine::Routine CountPos();

private:
    bool outOfRange() const;
    engine::RoutineHandle search_;
};
