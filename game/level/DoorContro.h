#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec3.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// A sliding door that opens when the main camera comes near and closes once it has gone some way
// off: within disSwitch it opens, beyond 1.3 x disSwitch it closes, and in between it keeps what it
// was doing. A slide always runs to its end before the door looks at the distance again. It moves
// only while enabled; where it rests is taken when it first starts.
class DoorContro : public engine::Component {
public:
    static constexpr const char* kClassName = "DoorContro";
    static void describe(engine::ClassBuilder& b);

    static constexpr float kCloseFactor = 1.3f;  // closes beyond this times disSwitch
    static constexpr float kOpenPitch = 3.0f;    // the opening sound's pitch times OpenTime
    static constexpr float kClosePitch = 4.2f;   // the closing sound's pitch times OpenTime

    std::vector<engine::Ref<engine::AudioClip>> clips;  // the opening sound, then the closing sound
    engine::Ref<engine::Transform> PlayerPos;
    engine::Vec3 doorOrgPos;
    engine::Vec3 doorWorldPos;
    engine::Vec3 doorTagPos;
    engine::Vec3 doorOrgDir;
    float disToPlayer = 0.0f;
    float disSwitch = 0.0f;
    float OpenTime = 0.0f;  // seconds of one slide; 0 slides at once
    float StartOpenTime = 0.0f;
    float StartCloseTime = 0.0f;
    float DisPath = 0.0f;
    bool isOpenDoor = false;
    engine::Ref<engine::AudioSource> au;

    void onStarted() override;
    void onFrameStep() override;

private:
    void measure();
    // Plays clips[index] once at this pitch times 1 / OpenTime; a door without that clip is silent.
    void playSound(size_t index, float pitch);
    // Moves from one rest towards the other by the time spent; true once there.
    bool slide(float& spent, engine::Vec3 from, engine::Vec3 to);
};
