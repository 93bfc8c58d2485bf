#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// A hand target that follows either the grip of the weapon in hand or its hand's rest place: late
// in every frame it sits on the one or the other.
class LHandLocation : public engine::Component {
public:
    static constexpr const char* kClassName = "LHandLocation";
    static void describe(engine::ClassBuilder& b);

    bool enable = false;                           // the weapon in hand offers a grip for this hand
    engine::Ref<engine::Transform> lHandLocation;  // that grip
    engine::Ref<engine::Transform> ikLocation;     // the hand's rest place
    bool isBack = true;                            // sent to the rest place (while the left trigger is held)

    void onLateStep() override;
};
