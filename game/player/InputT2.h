#pragma once

#include "engine/core/Component.h"

// The player controller. So far only the flags that other parts of the game read before the
// controller itself is built.
class InputT2 : public engine::Component {
public:
    static constexpr const char* kClassName = "InputT2";

    // The sound may come on (the sound gate).
    static inline bool isOpenAudio = false;
    // The left trigger is held.
    static inline bool isPressL = false;
};
