#pragma once

#include "engine/core/Component.h"

// A hand target that follows its hand. So far only what the player controller links.
class LHandLocation : public engine::Component {
public:
    static constexpr const char* kClassName = "LHandLocation";
};
