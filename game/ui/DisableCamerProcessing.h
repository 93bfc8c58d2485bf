#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Camera;
}

class MiniMapPos;

// The minimap camera: follows the player from above, looking straight down from a height over
// the ground its probe finds, without post-processing.
class DisableCamerProcessing : public engine::Component {
public:
    static constexpr const char* kClassName = "DisableCamerProcessing";
    static void describe(engine::ClassBuilder& b);

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::Transform> playerPos;
    engine::Ref<MiniMapPos> miniMapHeight;
    float offDis = 0.0f;  // height above the ground

    void onStarted() override;
    void onFrameStep() override;
};
