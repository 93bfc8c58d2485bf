/*
 * Draws the camera's position and, while isdoc is set, the doctor's room onto a flat floor picture
 * once a frame. The camera's height picks the floor, and that one choice drives both the picture
 * and the scales handed to place. The start step must come first, since it links the camera as
 * Player and loads the four pictures the frame step picks from.
 */
#include "game/ui/MapPanel.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Image.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/framework/ChangeLanugue.h"
#include "game/framework/ResMgr.h"

void MapPanel::describe(engine::ClassBuilder& b) {
    b.field("isdoc", &MapPanel::isdoc);
    b.field("Player", &MapPanel::Player);
    b.field("Arrow", &MapPanel::Arrow);
    b.field("Doc", &MapPanel::Doc);
    b.field("DocRoom", &MapPanel::DocRoom);
    b.field("Map1E", &MapPanel::Map1E);
    b.field("Map1C", &MapPanel::Map1C);
    b.field("Map2E", &MapPanel::Map2E);
    b.field("Map2C", &MapPanel::Map2C);
    b.field("imgMap", &MapPanel::imgMap);
    b.field("x", &MapPanel::x);
    b.field("y", &MapPanel::y);
}

float MapPanel::yawOf(engine::Quat rotation) { return rotation.toEuler().y; }

void MapPanel::onStarted() {
    Player = &engine::need(*this, engine::Camera::main(), "the main camera").transform();
    ResMgr& resources = ResMgr::instance();
    Map1E = resources.Load<engine::Image>("ART/Image/MAP/Map1_2E");
    Map1C = resources.Load<engine::Image>("ART/Image/MAP/Map1_1C");
    Map2E = resources.Load<engine::Image>("ART/Image/MAP/Map2_2E");
    Map2C = resources.Load<engine::Image>("ART/Image/MAP/Map2_1C");
}

void MapPanel::onFrameStep() {
    const engine::Transform& camera = engine::need(*this, Player, "Player");
    // A height of exactly 6 still counts as the lower floor. Both markers use the scales of the
    // camera's floor, whatever the height of DocRoom.
    const bool upper = upperFloor(camera.position().y);
    const float scaleX = upper ? kUpperScaleX : kLowerScaleX;
    const float scaleZ = upper ? kUpperScaleZ : kLowerScaleZ;
    if (isdoc) {
        engine::UIRect& marker = engine::need(*this, Doc, "Doc");
        marker.object().setActive(true);
        place(marker, engine::need(*this, DocRoom, "DocRoom"), scaleX, scaleZ);
    }
    // Read on every frame, so a change of language swaps the picture on the next step.
    const bool chinese = ChangeLanugue::isChinese;
    engine::need(*this, imgMap, "imgMap").sprite = upper ? (chinese ? Map1C : Map1E) : (chinese ? Map2C : Map2E);
    engine::UIRect& arrow = engine::need(*this, Arrow, "Arrow");
    place(arrow, camera, scaleX, scaleZ);
    x = arrow.anchoredPosition.x;
    y = arrow.anchoredPosition.y;
}

void MapPanel::place(engine::UIRect& marker, const engine::Transform& followed, float scaleX, float scaleZ) {
    // The heading turns about the vertical axis, the marker about z with the sign flipped: a
    // heading of 90 gives a z angle of -90.
    marker.transform().setLocalEulerAngles({0, 0, -yawOf(followed.rotation())});
    const engine::Vec3 at = followed.position();
    // A camera at x 10 and z 20 on the upper floor puts the arrow at 57.1176 and 108.25.
    marker.anchoredPosition = {at.x * scaleX, at.z * scaleZ};
}
