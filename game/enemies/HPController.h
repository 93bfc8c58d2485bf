#pragma once

#include "engine/core/Component.h"

// The health of the player or of a creature. So far only what the scene's links need.
class HPController : public engine::Component {
public:
    static constexpr const char* kClassName = "HPController";
};
