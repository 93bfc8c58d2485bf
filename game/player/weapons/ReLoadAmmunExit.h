#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// On the hand rig that plays the reload clips: their "ExitAmmont" event sends the weapon in the
// player's hand back to Idle.
class ReLoadAmmunExit : public engine::Component {
public:
    static constexpr const char* kClassName = "ReLoadAmmunExit";
    static void describe(engine::ClassBuilder& b);

    engine::Ref<engine::Transform> pistol;  // not used

    void ExitAmmont();
};
