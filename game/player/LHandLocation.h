#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// A hand target that follows either the grip of the weapon in hand or its hand's rest place. So
// far only what the player controller and the weapon menu set on it.
class LHandLocation : public engine::Component {
public:
    static constexpr const char* kClassName = "LHandLocation";
    static void describe(engine::ClassBuilder& b) {
        b.field("enable", &LHandLocation::enable);
        b.field("lHandLocation", &LHandLocation::lHandLocation);
        b.field("isBack", &LHandLocation::isBack);
    }

    bool enable = false;                           // the weapon in hand offers a grip for this hand
    engine::Ref<engine::Transform> lHandLocation;  // that grip
    bool isBack = true;                            // sent to the rest place (while the left trigger is held)
};
