#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// The taser's target sensor. So far only the target it holds.
class Taster : public engine::Component {
public:
    static constexpr const char* kClassName = "Taster";
    static void describe(engine::ClassBuilder& b);

    engine::Ref<engine::Transform> target;

    engine::Transform* getTarget() const { return target.get(); }
};
