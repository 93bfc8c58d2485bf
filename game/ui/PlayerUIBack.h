#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The screen ammunition display. So far only what the inventory reads and calls.
class PlayerUIBack : public engine::Component {
public:
    static constexpr const char* kClassName = "PlayerUIBack";

    static inline engine::Ref<PlayerUIBack> instance;

    // The weapon in hand at the last refresh.
    std::string currentweaponName = "Pistol";

    void onCreated() override;

    // Refreshes the display.
    void UpdateWeaponStatus();
};
