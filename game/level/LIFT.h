#pragma once

#include <optional>
#include <string>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/ClassStatic.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vec3.h"

class DoorContro;

// The lift that brings the player down into the laboratory. It waits disabled until the opening
// enables it. On a first run it then rides down to height 8 over 15 s along its curve; on a
// returning run it is at the bottom at once, its door works, and the player is put back where the
// last run saved them. Its arrival starts play (isDown), shows the touch controls and saves the
// player's place every 30 s; quitting saves it too, from the lift's start on.
class LIFT : public engine::Component {
public:
    static constexpr const char* kClassName = "LIFT";
    static void describe(engine::ClassBuilder& b);

    static constexpr float kBottomHeight = 8.0f;
    static constexpr float kRideSeconds = 15.0f;
    static constexpr float kSaveInterval = 30.0f;
    static constexpr float kSoundHold = 0.2f;  // a returning run's silence at the start, in seconds
    // The rig's local heights where the player can be; a saved place outside them is not restored.
    static constexpr float kLowestHeight = -21.0f;
    static constexpr float kHighestHeight = -8.5f;

    static inline engine::ClassStatic<bool> isDown{false};  // the lift has arrived: play is under way

    engine::Ref<engine::Transform> player;
    engine::Ref<DoorContro> door;
    engine::AnimationCurve curve;  // the ride's progress, 0 to 1, over its normalized time
    engine::Vec3 last;
    engine::Vec3 next;
    engine::Ref<engine::SceneObject> levelObj;
    engine::Ref<engine::SceneObject> PlayerControlPanel;
    engine::Ref<engine::SceneObject> firePointPnael;
    bool isCloseAudio = false;  // hold the master volume at 0
    bool isOpenAduio = false;   // set the master volume to 1 once

    void onStarted() override;
    void onFrameStep() override;
    void onQuit() override;

    void OpenAudio();
    void Timer();
    engine::Routine Descend();

    // Why a saved place of the player cannot be restored, or nothing when it can.
    std::optional<std::string> RefusedPlace(engine::Vec3 saved) const;

private:
    void startAtTheBottom();
    void restorePlayer();
    void arrive();
    void savePlayer(const char* when);
};
