#pragma once

#include "engine/core/Component.h"

// A rack weapon's lock. On its own, any collider entering its trigger takes the object away.
class WeaponProperty : public engine::Component {
public:
    static constexpr const char* kClassName = "WeaponProperty";
    static void describe(engine::ClassBuilder& b);

    bool isLocked = true;

    void onTriggerEnter(engine::Collider& other) override;
};
