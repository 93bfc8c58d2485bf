#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"

// The owned-or-not shading of a weapon model in the menu. So far only its colour.
class WeaponGet : public engine::Component {
public:
    static constexpr const char* kClassName = "WeaponGet";

    engine::Color color = engine::Color::white();
};
