#pragma once

#include "engine/core/Component.h"

// The pistol's weapon state machine. So far only the switch-in that start-up asks for; the
// machine's states come with the weapon state machines.
class PistolState : public engine::Component {
public:
    static constexpr const char* kClassName = "PistolState";
    static void describe(engine::ClassBuilder& b);

    // The switch-in: counted until the animation exists.
    void ChangeWeapon();
    int switchIns = 0;
};
