#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/ui/MethodListener.h"

// A world-space button (tagged "Check"): the player controller fires its scene-bound action when
// the left trigger is let go over it. So far only that action.
class UiFunc : public engine::Component {
public:
    static constexpr const char* kClassName = "UiFunc";
    static void describe(engine::ClassBuilder& b) { b.field("func", &UiFunc::func); }

    std::vector<engine::MethodListener> func;
};
