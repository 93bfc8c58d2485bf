#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class LocomotionProvider;

// In touch mode, a finger dragged across free screen turns the view: one that goes down on
// no control (see EventSystem::isPointerOverUI) and on no on-screen joystick turns the rig, through
// its locomotion provider, by degreesPerPixel for each pixel it moves to the right (left turns
// left), until it lifts. One finger at a time; nothing turns while the world stands still.
class TouchDragTurn : public Component {
public:
    static constexpr const char* kClassName = "TouchDragTurn";
    static void describe(ClassBuilder& b);

    Ref<LocomotionProvider> locomotion;
    float degreesPerPixel = 0.2f;

    void onFrameStep() override;
    void onDisabled() override { finger_ = kNoFinger; }

    bool turning() const { return finger_ != kNoFinger; }

private:
    static constexpr int kNoFinger = -1;

    int finger_ = kNoFinger;
};

}  // namespace engine
