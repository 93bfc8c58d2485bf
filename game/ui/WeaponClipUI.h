#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text3D;
}

class InputT2;
class WeaponAttack;

// The world-space ammunition display, the screen display's twin in 3D text.
class WeaponClipUI : public engine::Component {
public:
    static constexpr const char* kClassName = "WeaponClipUI";
    static void describe(engine::ClassBuilder& b);

    static inline engine::Ref<WeaponClipUI> instance;
    static WeaponClipUI* Instance() { return instance.get(); }

    engine::Ref<engine::Text3D> ammoUI;  // the reserve
    engine::Ref<engine::Text3D> clipUI;  // the clip count and " /"
    engine::Ref<InputT2> input;          // a melee weapon in its hand blanks the display
    engine::Ref<WeaponAttack> muzzle;    // not read
    // The weapon in hand at the last refresh.
    std::string currentweaponName = "Pistol";
    // The clip count shown; the attack core of the weapon in hand writes it every frame, as it
    // writes the screen display's.
    int bullet = 0;

    void onCreated() override;
    void onFrameStep() override;

    // Refreshes the display.
    void UpdateWeaponStatus();
};
