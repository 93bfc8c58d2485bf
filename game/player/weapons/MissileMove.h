#pragma once

#include "engine/core/Component.h"

// A rocket on the launcher. So far only the launch the attack core asks for.
class MissileMove : public engine::Component {
public:
    static constexpr const char* kClassName = "MissileMove";
    static void describe(engine::ClassBuilder& b);

    int launches = 0;  // until the flight exists: how many times it was launched

    void Move() { ++launches; }
};
