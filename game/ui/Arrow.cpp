/*
 * Projects a world transform onto a flat map each frame and switches between two floor maps.
 * onStarted sets the draw order of marker and maps once; onFrameStep then picks the floor by
 * camera height, moves the label queues to match, and turns the followed position and yaw into a
 * local pose.
 */
#include "game/ui/Arrow.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Link.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/ui/MapPanel.h"

void Arrow::describe(engine::ClassBuilder& b) {
    b.field("isdoc", &Arrow::isdoc);
    b.field("map1", &Arrow::map1);
    b.field("map2", &Arrow::map2);
    b.field("Player", &Arrow::Player);
    b.field("Doc", &Arrow::Doc);
    b.field("Map1Txt", &Arrow::Map1Txt);
    b.field("Map2Txt", &Arrow::Map2Txt);
    b.field("InfoTxt", &Arrow::InfoTxt);
}

engine::Renderer& Arrow::rendererOf(const engine::Ref<engine::SceneObject>& map, const char* field) {
    return engine::need(*this, engine::need(*this, map, field).getComponent<engine::Renderer>(), field);
}

void Arrow::onStarted() {
    Player = &engine::need(*this, engine::Camera::main(), "the main camera").transform();
    engine::need(*this, object().getComponent<engine::Renderer>(), "its Renderer").material().renderQueue = kMarkerQueue;
    rendererOf(map1, "map1").material().renderQueue = kMapQueue;
    rendererOf(map2, "map2").material().renderQueue = kMapQueue;
}

void Arrow::onFrameStep() {
    const engine::Transform& camera = engine::need(*this, Player, "Player");
    setQueue(InfoTxt, kLabelsOnTop, "InfoTxt");
    // The camera decides the floor even when isdoc is set, so both kinds of marker agree on the
    // visible map.
    const bool upper = MapPanel::upperFloor(camera.position().y);
    engine::need(*this, map1, "map1").setActive(upper);
    engine::need(*this, map2, "map2").setActive(!upper);
    // Labels are not deactivated: those of the other floor drop to queue 3000, drawn before the
    // map at 3003.
    setQueue(Map1Txt, upper ? kLabelsOnTop : kLabelsHidden, "Map1Txt");
    setQueue(Map2Txt, upper ? kLabelsHidden : kLabelsOnTop, "Map2Txt");

    const engine::Transform& followed = isdoc ? engine::need(*this, Doc, "Doc") : camera;
    const float yaw = MapPanel::yawOf(isdoc ? followed.localRotation() : followed.rotation());
    // The heading becomes a turn about the map's z axis with the sign reversed: yaw 90 gives z
    // -90.
    transform().setLocalEulerAngles({0, 0, -yaw});
    const engine::Vec3 at = followed.position();
    // World x and z become map x and y: x 8.8 and z 17.6 give 1 - 2.2 = -1.2 and 2 + 2.5 = 4.5.
    transform().setLocalPosition({at.x / kMapScale + kMapOffsetX, at.z / kMapScale + kMapOffsetY, 0});
}

void Arrow::setQueue(const std::vector<engine::Ref<engine::Renderer>>& renderers, int queue, const char* field) {
    for (const engine::Ref<engine::Renderer>& label : renderers) engine::need(*this, label, field).material().renderQueue = queue;
}
