/*
 * Puts a panel straight in front of the view once per call; it does not follow the camera
 * afterwards.
 */
#include "game/ui/PopUpPlacement.h"

#include "engine/core/Link.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void PopUpPlacement::PlaceBeforeCamera(const engine::Component& caller, engine::Transform& panel) {
    const engine::Transform& view = engine::need(caller, engine::Camera::main(), "the main camera").transform();
    // Detached first, so later moves of the old parent do not carry the panel along.
    panel.setParent(nullptr, true);
    panel.setRotation(view.rotation());
    panel.setPosition(view.position() + view.forward() * kDistance);
}
