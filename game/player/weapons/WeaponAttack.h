#pragma once

#include "engine/core/Component.h"

// The attack core of one weapon model. So far only what the player controller reads.
class WeaponAttack : public engine::Component {
public:
    static constexpr const char* kClassName = "WeaponAttack";
    static void describe(engine::ClassBuilder& b);

    float fireRate = 0.0f;  // seconds between shots
};
