#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace engine {
class MeshRenderer;
}

// The owned-or-not shading of an item's model in a world-space menu: full colour for an owned
// weapon, or for grenades and medicine in stock; half faded otherwise.
class WeaponGet : public engine::Component {
public:
    static constexpr const char* kClassName = "WeaponGet";

    static constexpr float kMissingAlpha = 0.5f;

    engine::Ref<engine::MeshRenderer> meshRenderer;  // its own
    engine::Color color = engine::Color::white();

    void onCreated() override;
    void onFrameStep() override;
};
