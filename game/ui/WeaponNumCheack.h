#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UIImage;
}

// Dims the weapon slots of items the player does not own, each time the menu is shown.
class WeaponNumCheack : public engine::Component {
public:
    static constexpr const char* kClassName = "WeaponNumCheack";
    static void describe(engine::ClassBuilder& b);

    static constexpr float kNotOwnedAlpha = 0.2f;

    std::vector<engine::Ref<engine::UIImage>> weaponUIArr;  // each named after its item

    void onEnabled() override;
};
