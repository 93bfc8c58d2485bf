#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RichTextLabel;
}

class InputT2;
class WeaponAttack;

// The screen ammunition display: the reserve of the weapon in hand and its clip count, refreshed
// every frame.
class PlayerUIBack : public engine::Component {
public:
    static constexpr const char* kClassName = "PlayerUIBack";
    static void describe(engine::ClassBuilder& b);

    static inline engine::Ref<PlayerUIBack> instance;

    engine::Ref<engine::RichTextLabel> txtAmmoUI;  // the reserve
    engine::Ref<engine::RichTextLabel> txtClipUI;  // the clip count and " /"
    engine::Ref<InputT2> input;                    // a melee weapon in its hand blanks the display
    engine::Ref<WeaponAttack> muzzle;              // not read
    // The weapon in hand at the last refresh.
    std::string currentweaponName = "Pistol";
    // The clip count shown; the attack core of the weapon in hand writes it every frame.
    int bullet = 0;

    void onCreated() override;
    void onFrameStep() override;

    // Refreshes the display.
    void UpdateWeaponStatus();
};
