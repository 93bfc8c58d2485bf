#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/ActionBinding.h"

namespace engine {
class AudioSource;
}

class InputT2;

// The reload gesture: the right hand reaching into the reload zone behind the head. The zone
// entered in the reload state plays the cue; the right hand's touch reloads the weapon in hand, and
// so does the player controller's reload action (a key, a button) through the same path.
class ReloadAmmo : public engine::Component {
public:
    static constexpr const char* kClassName = "ReloadAmmo";
    static void describe(engine::ClassBuilder& b);

    static constexpr float kQuietSeconds = 3.0f;  // of game time: no cue in the first seconds

    engine::Ref<InputT2> inputScript;
    engine::Ref<engine::AudioSource> au;
    bool isload = true;

    void onStarted() override;
    void onTriggerEnter(engine::Collider& other) override;
    // The right hand's touch: reloads the weapon in hand, melee weapons aside.
    void handReload();

private:
    bool meleeInHand() const;

    engine::ActionBinding reloadAction_;
};
