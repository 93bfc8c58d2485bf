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
    // The clip count shown; the attack core of the weapon in hand writes it every frame.
    int bullet = 0;

    void onCreated() override;

    // Refreshes the display.
    void UpdateWeaponStatus();
};
