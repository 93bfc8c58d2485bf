#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Image;
class UIImage;
class UIRect;
}  // namespace engine

// The map panel: the floor the player is on, in the current language, with the player's arrow
// and, once the doctor's room exists, its marker. World x and z map onto the picture by each
// floor's fixed scale; the floors part at a camera height of 6.
class MapPanel : public engine::Component {
public:
    static constexpr const char* kClassName = "MapPanel";
    static void describe(engine::ClassBuilder& b);

    static constexpr float kFloorHeight = 6.0f;  // above it, the upper floor
    static constexpr float kUpperScaleX = 5.71176f;
    static constexpr float kUpperScaleZ = 5.4125f;
    static constexpr float kLowerScaleX = 5.86956f;
    static constexpr float kLowerScaleZ = 6.20681f;

    bool isdoc = false;  // show the doctor's room
    engine::Ref<engine::Transform> Player;  // the main camera, taken when started
    engine::Ref<engine::UIRect> Arrow;
    engine::Ref<engine::UIRect> Doc;
    engine::Ref<engine::Transform> DocRoom;
    engine::Ref<engine::Image> Map1E;  // upper floor, English
    engine::Ref<engine::Image> Map1C;  // upper floor, Chinese
    engine::Ref<engine::Image> Map2E;  // lower floor, English
    engine::Ref<engine::Image> Map2C;  // lower floor, Chinese
    engine::Ref<engine::UIImage> imgMap;
    float x = 0.0f;
    float y = 0.0f;

    void onStarted() override;
    void onFrameStep() override;

    // The heading in degrees, in [0, 360).
    static float yawOf(engine::Quat rotation);
    static bool upperFloor(float height) { return height > kFloorHeight; }

private:
    void place(engine::UIRect& marker, const engine::Transform& followed, float scaleX, float scaleZ);
};
