#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace engine {
class MeshRenderer;
}

// A medicine model in a world-space menu: in full colour and pickable (its box collider on) while
// its item is in stock, half faded and not pickable while none is left, half faded when the store
// has never counted it.
class MedicineGet : public engine::Component {
public:
    static constexpr const char* kClassName = "MedicineGet";

    static constexpr float kMissingAlpha = 0.5f;

    engine::Ref<engine::MeshRenderer> meshRenderer;  // its own
    engine::Color color = engine::Color::white();

    void onCreated() override;
    void onFrameStep() override;
};
