#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// On a child of the player's camera: keeps the camera's heading without its pitch, so its
// forward is the player's level facing. Publishes that facing and the point creatures chase.
class CheackForwor : public engine::Component {
public:
    static constexpr const char* kClassName = "CheackForwor";
    static void describe(engine::ClassBuilder& b);

    static inline engine::Ref<engine::Transform> plPos;     // the player's level facing
    static inline engine::Ref<engine::Transform> aiTarget;  // "AITarget", the chase point

    engine::Ref<engine::Transform> camer;

    void onStarted() override;
    void onFrameStep() override;
};
