/*
 * Places the camera anew each frame, with x and z from playerPos and the height from the ground
 * that miniMapHeight reports. Startup only takes the camera from its own object and switches off
 * that object's post-processing.
 */
#include "game/ui/DisableCamerProcessing.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessVolume.h"
#include "game/ui/MiniMapPos.h"

void DisableCamerProcessing::describe(engine::ClassBuilder& b) {
    b.field("cam", &DisableCamerProcessing::cam);
    b.field("playerPos", &DisableCamerProcessing::playerPos);
    b.field("miniMapHeight", &DisableCamerProcessing::miniMapHeight);
    b.field("offDis", &DisableCamerProcessing::offDis);
}

void DisableCamerProcessing::onStarted() {
    cam = object().getComponent<engine::Camera>();
    // A camera may carry no post-processing of its own.
    if (auto* volume = engine::optionalLink(object().getComponent<engine::PostProcessVolume>())) volume->setEnabled(false);
}

void DisableCamerProcessing::onFrameStep() {
    const engine::Vec3 player = engine::need(*this, playerPos, "playerPos").position();
    const float ground = engine::need(*this, miniMapHeight, "miniMapHeight").groundHeight;
    // The player's own y is not used: ground 2 with offDis 10 puts the camera at y 12.
    transform().setPosition({player.x, ground + offDis, player.z});
    // World angles set every frame keep a turning parent from rotating the view.
    transform().setEulerAngles({90, 0, 0});
}
