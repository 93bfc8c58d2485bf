#pragma once

#include "engine/ui/Text3D.h"
#include "game/ui/CreditCounter.h"

// The credits counter as 3D text in the world, drawn late (render queue 3006) over what lies
// behind it.
class GetPoint : public CreditCounter<engine::Text3D> {
public:
    static constexpr const char* kClassName = "GetPoint";
    static void describe(engine::ClassBuilder& b) { CreditCounter::describe(b); }

    static constexpr int kRenderQueue = 3006;

    void onStarted() override;
};
