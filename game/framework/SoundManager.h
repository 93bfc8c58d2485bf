#pragma once

#include "engine/core/Component.h"

// Kept on scene objects that name it; it does nothing.
class SoundManager : public engine::Component {
public:
    static constexpr const char* kClassName = "SoundManager";
};
