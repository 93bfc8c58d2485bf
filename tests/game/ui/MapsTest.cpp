/*
 * Drives the map panel, the minimap markers and the minimap camera with chosen positions and
 * checks the pictures, positions, render queues and rotations that result. In the two map tests
 * the main camera stands for the player: a test moves it, runs one frame and reads what the
 * components wrote. The probe test calls the trigger callback directly, so no overlap has to come
 * about through physics, and runs a frame only for the camera that reads the probe's height. Its
 * cases build on each other, because the probe keeps the last height it accepted.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/data/Image.h"
#include "engine/data/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/GameSetup.h"
#include "game/framework/ChangeLanugue.h"
#include "game/ui/Arrow.h"
#include "game/ui/DisableCamerProcessing.h"
#include "game/ui/MapPanel.h"
#include "game/ui/MiniMapPos.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MathExpect.h"

// The map panel's floor picture and markers, the 3D minimap's markers, and the minimap camera
// over the ground its probe finds.
namespace {

class MapsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameSetup::registerAll();
        camera = &mainCamera().transform();
    }

    static engine::UIRect& rect(const char* name) { return engine::createObject(name).addComponent<engine::UIRect>(); }
    static engine::MeshRenderer& drawn(const char* name) {
        return engine::createObject(name).addComponent<engine::MeshRenderer>();
    }

    engine::Transform* camera = nullptr;
};

}  // namespace

TEST_F(MapsTest, TheMapShowsTheFloorOfTheCameraInTheLanguageWithItsMarkers) {
    engine::SceneObject& panelObject = engine::createObject("Map");
    MapPanel& map = panelObject.addComponent<MapPanel>();
    map.Arrow = &rect("Arrow");
    map.Doc = &rect("Doc");
    // Hidden at the start so that the test can see the panel turn the marker on.
    map.Doc->object().setActive(false);
    map.imgMap = &panelObject.addComponent<engine::UIImage>();
    engine::SceneObject& room = engine::createObject("DocRoom");
    // Only x and z come back in the expected marker position, as -10 and 20 times the scales; the
    // height of 3 plays no part in it.
    room.transform().setPosition({-10, 3, 20});
    room.transform().setEulerAngles({0, 90, 0});
    map.DocRoom = &room.transform();
    // Player was left unset, and after this first frame it must point at the main camera's
    // transform.
    frames(1);
    EXPECT_EQ(map.Player.get(), camera);
    // Four pictures told apart, whatever the map files hold.
    const char* pictures[] = {"BigMutant", "MutantBrain", "NightmareBeetle", "SuperCowboy"};
    engine::Ref<engine::Image>* slots[] = {&map.Map1E, &map.Map1C, &map.Map2E, &map.Map2C};
    for (int i = 0; i < 4; ++i) *slots[i] = engine::resources().load<engine::Image>(std::string("Textures/Bosses/") + pictures[i]);

    // The picture is a pointer to a member, so a row names a slot of the panel and the image is
    // read from that slot at the check.
    struct Case {
        float height;
        bool chinese;
        bool doctor;
        engine::Ref<engine::Image> MapPanel::*picture;
        float scaleX;
        float scaleZ;
    };
    const Case cases[] = {
        {6.01f, false, false, &MapPanel::Map1E, 5.71176f, 5.4125f},
        {12.0f, true, true, &MapPanel::Map1C, 5.71176f, 5.4125f},
        {6.0f, false, true, &MapPanel::Map2E, 5.86956f, 6.20681f},  // exactly 6 is the lower floor
        {-3.0f, true, false, &MapPanel::Map2C, 5.86956f, 6.20681f},
    };
    // True from the first doctor case onwards. The rows give false, true, true, false, so the
    // expected visibility runs false, true, true, true, and the last row proves that the marker
    // stays on. Reordering the rows would lose that.
    bool doctorShown = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.height) + (c.chinese ? " Chinese" : " English"));
        ChangeLanugue::isChinese = c.chinese;
        map.isdoc = c.doctor;
        camera->setPosition({4, c.height, -2});
        camera->setEulerAngles({0, 30, 0});
        frames(1);
        EXPECT_EQ(map.imgMap->sprite.get(), (map.*c.picture).get());
        // World x becomes picture x and world z becomes picture y, each with its floor's own
        // scale. On the upper floor (4, -2) lands at about (22.85, -10.83), on the lower one at
        // about (23.48, -12.41).
        EXPECT_TRUE(engine::near(engine::Vec3{map.Arrow->anchoredPosition.x, map.Arrow->anchoredPosition.y, 0},
                                 engine::Vec3{4 * c.scaleX, -2 * c.scaleZ, 0}));
        // The yaw turns the arrow the other way round its z axis: 30 becomes 360 - 30 = 330.
        EXPECT_NEAR(map.Arrow->transform().localEulerAngles().z, 330, 1e-3f);
        doctorShown = doctorShown || c.doctor;
        EXPECT_EQ(map.Doc->object().activeSelf(), doctorShown) << "shown once the room exists, never hidden";
        if (c.doctor) {
            EXPECT_TRUE(engine::near(engine::Vec3{map.Doc->anchoredPosition.x, map.Doc->anchoredPosition.y, 0},
                                     engine::Vec3{-10 * c.scaleX, 20 * c.scaleZ, 0}));
            EXPECT_NEAR(map.Doc->transform().localEulerAngles().z, 270, 1e-3f);
        }
    }
}

TEST_F(MapsTest, AMinimapMarkerFollowsOverTheFloorMapWithItsLabelsOnTop) {
    engine::MeshRenderer& upperMap = drawn("Map1");
    engine::MeshRenderer& lowerMap = drawn("Map2");
    engine::MeshRenderer& upperLabel = drawn("UpperLabel");
    engine::MeshRenderer& lowerLabel = drawn("LowerLabel");
    engine::MeshRenderer& always = drawn("Always");
    engine::MeshRenderer& marker = drawn("PlayerMarker");
    Arrow& arrow = marker.object().addComponent<Arrow>();
    arrow.map1 = &upperMap.object();
    arrow.map2 = &lowerMap.object();
    arrow.Map1Txt = {&upperLabel};
    arrow.Map2Txt = {&lowerLabel};
    arrow.InfoTxt = {&always};
    // Both coordinates are multiples of 8.8, the world units per minimap unit: 17.6 gives 2 and
    // -8.8 gives -1. The fixed shift of (-2.2, 2.5) then puts the marker at (-0.2, 1.5).
    camera->setPosition({17.6f, 8, -8.8f});
    camera->setEulerAngles({10, 90, 0});
    frames(1);
    // The queues stack the minimap: floor map at 3003, marker at 3004, readable labels at 4001.
    // The label of the other floor drops to 3000, below the map.
    EXPECT_EQ(marker.material().renderQueue, 3004);
    EXPECT_EQ(upperMap.material().renderQueue, 3003);
    EXPECT_EQ(always.material().renderQueue, 4001);
    EXPECT_TRUE(upperMap.object().activeSelf());
    EXPECT_FALSE(lowerMap.object().activeSelf());
    EXPECT_EQ(upperLabel.material().renderQueue, 4001);
    EXPECT_EQ(lowerLabel.material().renderQueue, 3000);
    EXPECT_TRUE(engine::near(marker.transform().localPosition(), engine::Vec3{2 - 2.2f, -1 + 2.5f, 0}));
    EXPECT_NEAR(marker.transform().localEulerAngles().z, 270, 1e-3f);

    // Exactly 6 counts as the lower floor here as well, so maps and labels swap.
    camera->setPosition({0, 6, 0});
    frames(1);
    EXPECT_FALSE(upperMap.object().activeSelf());
    EXPECT_TRUE(lowerMap.object().activeSelf());
    EXPECT_EQ(upperLabel.material().renderQueue, 3000);
    EXPECT_EQ(lowerLabel.material().renderQueue, 4001);

    // The parent's 40 and the room's 20 make a world yaw of 60. The marker must show 360 - 20 =
    // 340, where the world yaw would give 300.
    engine::SceneObject& parent = engine::createObject("Wing");
    parent.transform().setEulerAngles({0, 40, 0});
    engine::SceneObject& room = engine::createObject("DocRoom");
    room.transform().setParent(&parent.transform());
    room.transform().setLocalEulerAngles({0, 20, 0});
    room.transform().setPosition({8.8f, 0, 0});
    // From here the marker follows the room. The camera still stands at x 0, which would put the
    // marker at -2.2 instead of 1 - 2.2 = -1.2, so the two sources can't be mixed up.
    arrow.isdoc = true;
    arrow.Doc = &room.transform();
    frames(1);
    EXPECT_TRUE(engine::near(marker.transform().localPosition(), engine::Vec3{1 - 2.2f, 2.5f, 0}));
    EXPECT_NEAR(marker.transform().localEulerAngles().z, 340, 1e-3f) << "the room's own turn, not its world one";
}

TEST_F(MapsTest, TheMinimapCameraLooksDownFromAboveTheGroundItsProbeFinds) {
    engine::SceneObject& probeObject = engine::createObject("Probe");
    MiniMapPos& probe = probeObject.addComponent<MiniMapPos>();
    engine::SceneObject& floor = engine::createObject("Floor");
    floor.setTag("Ground");
    floor.transform().setPosition({0, 1.5f, 0});
    engine::SceneObject& stairway = engine::createObject("Stairway_01");
    stairway.transform().setPosition({0, 4, 0});
    // A tagged step under a stairway counts with its parent's height, 4, not its own 5. The loose
    // step below has no parent and counts with its own 7.
    engine::SceneObject& step = engine::createObject("Stairs step");
    step.setTag("Ground");
    step.transform().setParent(&stairway.transform());
    step.transform().setPosition({0, 5, 0});
    engine::SceneObject& looseStep = engine::createObject("Stairs alone");
    looseStep.setTag("Ground");
    looseStep.transform().setPosition({0, 7, 0});
    engine::SceneObject& wall = engine::createObject("Wall");
    wall.transform().setPosition({0, 9, 0});
    struct Case {
        engine::SceneObject* stay;
        float height;
    };
    // The order matters: the untagged wall at 9 comes last and must leave the 7 of the loose step
    // in place.
    for (const Case& c : {Case{&floor, 1.5f}, Case{&step, 4}, Case{&looseStep, 7}, Case{&wall, 7}}) {
        SCOPED_TRACE(c.stay->name());
        probe.onTriggerStay(c.stay->getComponent<engine::BoxCollider>() ? *c.stay->getComponent<engine::BoxCollider>()
                                                                        : c.stay->addComponent<engine::BoxCollider>());
        EXPECT_EQ(probe.groundHeight, c.height);
    }

    engine::SceneObject& minimap = engine::createObject("MiniMapCamera");
    minimap.addComponent<engine::Camera>();
    DisableCamerProcessing& follow = minimap.addComponent<DisableCamerProcessing>();
    engine::SceneObject& player = engine::createObject("Player");
    player.transform().setPosition({3, 2, -4});
    follow.playerPos = &player.transform();
    follow.miniMapHeight = &probe;
    follow.offDis = 10;
    frames(1);
    // The height is the probe's last 7 plus offDis 10, which makes 17. The player gives only x and
    // z; its own height of 2 is not used.
    EXPECT_TRUE(engine::near(minimap.transform().position(), engine::Vec3{3, 17, -4}));
    EXPECT_TRUE(engine::sameRotation(minimap.transform().rotation(), engine::Quat::fromEuler({90, 0, 0})));
    EXPECT_TRUE(engine::near(minimap.transform().forward(), engine::Vec3{0, -1, 0}));
}
