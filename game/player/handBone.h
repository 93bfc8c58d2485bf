#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// Turns the two hand bones a quarter turn about their x axis at start, to match the hand models.
class handBone : public engine::Component {
public:
    static constexpr const char* kClassName = "handBone";
    static void describe(engine::ClassBuilder& b);

    engine::Ref<engine::Transform> hand_l;
    engine::Ref<engine::Transform> hand_r;

    void onStarted() override;
};
