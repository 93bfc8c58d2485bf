/*
 * Steps a single door frame by frame against a main camera that moves along z, and judges it by
 * its local height, the audio record and the pitch of its source. The fixture registers the game's
 * classes and puts the camera 5 m out before a door is built, so a new door begins shut and out of
 * range. The tests then move the camera in and out and count frames, because the door reacts to a
 * distance measured in an earlier frame.
 */
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/data/AudioClip.h"
#include "engine/render/Camera.h"
#include "game/GameSetup.h"
#include "game/level/DoorContro.h"
#include "tests/support/EngineTest.h"

// A sliding door 2.4 m up over OpenTime, opening within 2 m of the camera and closing beyond 2.6 m.
namespace {

class DoorControTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameSetup::registerAll();
        camera_ = &engine::createObject("Main Camera");
        camera_->setTag("MainCamera");
        camera_->addComponent<engine::Camera>();
        camera_->transform().setPosition({0, 0, 5});
    }

    // The clips go in as opening first, closing second. They are members of the fixture, so they
    // have to outlive the door that points to them.
    DoorContro& door(float openTime) {
        engine::SceneObject& leaf = engine::createObject("LiftDoor");
        source_ = &leaf.addComponent<engine::AudioSource>();
        DoorContro& d = leaf.addComponent<DoorContro>();
        d.clips = {&opening_, &closing_};
        d.doorOrgDir = {0, 1, 0};
        d.DisPath = 2.4f;
        d.disSwitch = 2.0f;
        d.OpenTime = openTime;
        return d;
    }
    // One frame runs as part of the move, so frame counts after a call start from the second frame
    // at the new place.
    void cameraAt(float z) {
        camera_->transform().setPosition({0, 0, z});
        frames(1);
    }
    static float height(const DoorContro& d) { return d.transform().localPosition().y; }
    // Counts over the whole record, so the result is a running total: a later 1 means nothing has
    // been added since the first.
    int played(const char* clip) const {
        int count = 0;
        for (const engine::AudioRecordEntry& e : engine::audio().record()) count += e.clipName == clip;
        return count;
    }

    engine::SceneObject* camera_ = nullptr;
    engine::AudioSource* source_ = nullptr;
    engine::AudioClip opening_{"Sounds/DoorOpen", 0.6f};
    engine::AudioClip closing_{"Sounds/DoorClose", 0.6f};
};

}  // namespace

TEST_F(DoorControTest, ItSlidesOpenNearTheCameraFinishesEachSlideAndClosesOnlyFarEnoughAway) {
    DoorContro& d = door(1.0f);
    frames(2);
    EXPECT_EQ(height(d), 0.0f);
    cameraAt(1.5f);  // a door at rest measures in every frame, and acts on it in the next
    frames(1);
    EXPECT_EQ(played("DoorOpen"), 1);
    EXPECT_FLOAT_EQ(source_->pitch(), 3.0f);
    // About half of the one-second slide, hence half of the 2.4 m.
    frames(31);
    EXPECT_NEAR(height(d), 1.2f, 0.05f);
    cameraAt(10.0f);  // gone, but the slide completes first
    // Stops in the very frame that reaches the top, so the next checks can tell the end of one
    // slide from the start of the other. The cap of 40 frames turns a stuck door into a failure
    // instead of an endless loop.
    for (int frame = 0; height(d) < 2.4f && frame < 40; ++frame) frames(1);
    EXPECT_FLOAT_EQ(height(d), 2.4f);
    EXPECT_EQ(played("DoorClose"), 0);
    frames(1);
    EXPECT_EQ(played("DoorClose"), 1);
    EXPECT_FLOAT_EQ(source_->pitch(), 4.2f);
    frames(70);
    EXPECT_FLOAT_EQ(height(d), 0.0f);

    cameraAt(1.5f);
    frames(70);
    EXPECT_FLOAT_EQ(height(d), 2.4f);
    cameraAt(2.3f);  // between 2 and 2.6 m it stays as it is
    frames(70);
    EXPECT_FLOAT_EQ(height(d), 2.4f);
    // Still the one closing from the first half of the test.
    EXPECT_EQ(played("DoorClose"), 1);
}

TEST_F(DoorControTest, ADisabledDoorStaysShutAndOneWithoutASlideTimeJumps) {
    DoorContro& d = door(0.0f);
    d.setEnabled(false);
    cameraAt(1.0f);
    frames(10);
    EXPECT_EQ(height(d), 0.0f);
    d.setEnabled(true);
    // With a slide time of 0 this one frame both notices the camera and completes the opening.
    frames(1);
    EXPECT_FLOAT_EQ(height(d), 2.4f);
    EXPECT_EQ(played("DoorOpen"), 1);
    cameraAt(10.0f);
    frames(2);
    EXPECT_FLOAT_EQ(height(d), 0.0f);
}
