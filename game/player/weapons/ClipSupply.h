#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class InputT2;
class WeaponAttack;

// A clip pickup a hand touches: raises the clip counter of the weapon in hand's attack core.
class ClipSupply : public engine::Component {
public:
    static constexpr const char* kClassName = "ClipSupply";
    static void describe(engine::ClassBuilder& b);

    int increment = 1;
    engine::Ref<InputT2> inputScript;  // the player controller of "XR Origin 01"
    engine::Ref<WeaponAttack> muzzle;  // the attack core last credited

    void onStarted() override;
    void onTriggerEnter(engine::Collider& other) override;
};
