#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// On a child of the player's camera: publishes the player's level facing (its own transform, kept
// at the camera's heading without its pitch) and the creatures' chase point "AITarget".
class CheackForwor : public engine::Component {
public:
    static constexpr const char* kClassName = "CheackForwor";
    static void describe(engine::ClassBuilder& b);

    // Kept across scene loads until the new scene's component sets them.
    static inline engine::Ref<engine::Transform> plPos;
    static inline engine::Ref<engine::Transform> aiTarget;

    engine::Ref<engine::Transform> camer;

    void onStarted() override;
    void onFrameStep() override;
};
