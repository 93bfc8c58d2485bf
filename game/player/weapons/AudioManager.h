#pragma once

#include "engine/core/Component.h"

// The sound player of one weapon model; its object's tag names the weapon's kind. So far only what
// the player controller looks for.
class AudioManager : public engine::Component {
public:
    static constexpr const char* kClassName = "AudioManager";
};
