#pragma once

namespace engine {
class Component;
class Transform;
}  // namespace engine

// Where a panel pops up: detached from its parent, 1.6 units before the main camera and turned
// as the camera is. Without a main camera the caller's step ends.
class PopUpPlacement {
public:
    static constexpr float kDistance = 1.6f;

    static void PlaceBeforeCamera(const engine::Component& caller, engine::Transform& panel);
};
