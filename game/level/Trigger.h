#pragma once

#include "engine/core/Component.h"

// The handle of a specimen tank (a collider tagged "Boss"), opened by a tap on the screen. So far
// only the handle's own sound; opening the tank's glass comes with the tanks.
class Trigger : public engine::Component {
public:
    static constexpr const char* kClassName = "Trigger";

    // Plays the handle's audio source, on every call.
    void ReleaseBoss();
};
