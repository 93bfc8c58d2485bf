#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The player's status holder, published for the game's other parts.
class PlayerStatus : public engine::Component {
public:
    static constexpr const char* kClassName = "PlayerStatus";

    static inline engine::Ref<PlayerStatus> instance;

    void onStarted() override { instance = this; }

    // The player's saved status lives in the store's own keys; there is nothing more to load.
    void LoadPlayerInfo() {}
};
