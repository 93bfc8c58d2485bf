#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// The player controller. So far only what other parts of the game read before the controller
// itself is built.
class InputT2 : public engine::Component {
public:
    static constexpr const char* kClassName = "InputT2";
    static void describe(engine::ClassBuilder& b);

    // The sound may come on (the sound gate).
    static inline bool isOpenAudio = false;
    // The left trigger is held.
    static inline bool isPressL = false;
    // The weapon menu is open.
    static inline bool isOpenUI = false;

    // The rack holding every weapon model not in hand, children named by item name.
    engine::Ref<engine::Transform> weapon;
};
