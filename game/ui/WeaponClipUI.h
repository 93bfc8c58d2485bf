#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The world-space ammunition display. So far only what the inventory reads and calls.
class WeaponClipUI : public engine::Component {
public:
    static constexpr const char* kClassName = "WeaponClipUI";

    static inline engine::Ref<WeaponClipUI> instance;

    // The weapon in hand at the last refresh.
    std::string currentweaponName = "Pistol";

    void onCreated() override;

    // Refreshes the display.
    void UpdateWeaponStatus();
};
