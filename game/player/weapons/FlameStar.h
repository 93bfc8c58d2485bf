#pragma once

#include "engine/core/Component.h"

// The rocket's gib burst on a flesh hit. So far only the call the attack core makes.
class FlameStar : public engine::Component {
public:
    static constexpr const char* kClassName = "FlameStar";

    void FleshParticle() {}
};
