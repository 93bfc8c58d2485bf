/*
 * Rides, skips and interrupts the lift of the real game scene and checks what it leaves behind:
 * its height, the door, the panels, the sound and the player's saved place. startLift() writes the
 * preferences that choose between a first and a returning run, loads the scene and enables the
 * lift, and later times are measured from there in game time. The preferences carry state from the
 * test into the scene and back, so they have to be written before the scene is loaded.
 * LIFT::isDown marks the arrival, from which the regular saving is counted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "game/level/DoorContro.h"
#include "game/level/LIFT.h"
#include "game/player/InputT2.h"
#include "tests/game/GameSceneTest.h"
#include "tests/support/MathExpect.h"

// The lift "Room" of the game scene, enabled at once instead of by the opening.
namespace {

using testsupport::kFrame;

// The car's height at the top of the ride, where the curve starts.
constexpr float kAuthoredHeight = 15.943f;

class LIFTTest : public testsupport::GameSceneTest {
protected:
    // Loads the game scene (on a first run, agreed at once) and starts the lift.
    LIFT& startLift(bool firstRun) {
        engine::preferences().setInt("Pistol", 10);
        // The stored flag reads the other way round from its name: 0 makes a first run, 1 a
        // returning one.
        engine::preferences().setInt("IsFirstPlay", firstRun ? 0 : 1);
        loadGameScene();
        // The ride, the saves and since() all go by game time, so the clock has to run at full
        // scale before the lift is enabled.
        engine::time().setScale(1.0f);
        LIFT& lift = *engine::findObject("Room")->getComponent<LIFT>();
        EXPECT_FALSE(lift.enabled());
        lift.setEnabled(true);
        frames(1);
        // Read after the lift's first frame, so since() lags the ride by one kFrame; the curve
        // test adds it back.
        start_ = engine::time().sinceStart();
        return lift;
    }
    float since() const { return engine::time().sinceStart() - start_; }
    // Returns at once when the moment has already passed. The half frame of tolerance keeps
    // rounding in the summed time from costing one frame more. Time must be running, since at
    // scale 0 the loop would not end.
    void until(float seconds) const {
        while (since() < seconds - kFrame / 2) frames(1);
    }
    // The saved place is this transform's local position, while the ride is checked by its world
    // height.
    static engine::Transform& rig() { return InputT2::Instance()->transform(); }
    static engine::Vec3 saved() {
        const engine::PreferenceStore& store = engine::preferences();
        return {store.getFloat("PlayerPosX"), store.getFloat("PlayerPosY"), store.getFloat("PlayerPosZ")};
    }
    static void save(engine::Vec3 place) {
        engine::preferences().setFloat("PlayerPosX", place.x);
        engine::preferences().setFloat("PlayerPosY", place.y);
        engine::preferences().setFloat("PlayerPosZ", place.z);
    }

    float start_ = 0.0f;
};

}  // namespace

TEST_F(LIFTTest, AFirstRunRidesDownItsCurveToHeight8In15SecondsAndThenPlayBegins) {
    LIFT& lift = startLift(true);
    EXPECT_TRUE(lift.object().getComponent<engine::AudioSource>()->isPlaying());
    // The authored curve eases in and out: 3u^2 - 2u^3 of the way down at u = t / 15.
    for (const float t : {0.0f, 3.75f, 7.5f, 11.25f, 14.9f}) {
        until(t);
        const float u = (since() + kFrame) / LIFT::kRideSeconds;  // its first step ran as it started
        // At u = 0.5 the factor is 3 * 0.25 - 2 * 0.125 = 0.5, so halfway through the time the car
        // is halfway down, at about 11.97 between 15.943 and 8.
        const float expected = kAuthoredHeight + (LIFT::kBottomHeight - kAuthoredHeight) * (3 * u * u - 2 * u * u * u);
        EXPECT_NEAR(lift.transform().position().y, expected, 1e-3f) << "at " << t << " s";
        EXPECT_FALSE(LIFT::isDown);
        EXPECT_FALSE(lift.PlayerControlPanel->activeSelf());
        EXPECT_FALSE(lift.door->enabled());
    }
    // The rig's origin keeps 8 below the car's, which brings it to 0 when the car stands at 8.
    EXPECT_NEAR(rig().position().y, lift.transform().position().y - 8.0f, 0.06f) << "riding on the car's floor";
    while (!LIFT::isDown && since() < 16.0f) frames(1);
    // The loop above gives up at 16 s, so a ride that never arrives fails here rather than hanging
    // the test.
    EXPECT_NEAR(since(), LIFT::kRideSeconds, 2 * kFrame);
    // Exact on purpose: on arrival the car stands at the constant itself, not at a curve value
    // close to it.
    EXPECT_EQ(lift.transform().position().y, LIFT::kBottomHeight);
    EXPECT_TRUE(lift.PlayerControlPanel->activeSelf());
    EXPECT_TRUE(lift.firePointPnael->activeSelf());
    EXPECT_FALSE(lift.door->enabled()) << "the help panel's close enables it";
    frames(16);
    EXPECT_NEAR(rig().position().y, 0.0f, 0.06f);
    EXPECT_FALSE(engine::preferences().hasKey("PlayerPosX")) << "nothing saved on the way down";
}

TEST_F(LIFTTest, AfterArrivalThePlayersPlaceIsSavedEvery30SecondsOfGameTime) {
    startLift(true);
    while (!LIFT::isDown) frames(1);
    const float arrived = since();
    // Looks just before and just after the 30 s mark, which pins the interval without depending on
    // the exact frame.
    until(arrived + 29.9f);
    EXPECT_FALSE(engine::preferences().hasKey("PlayerPosX"));
    until(arrived + 30.05f);
    EXPECT_TRUE(engine::near(saved(), rig().localPosition()));
    EXPECT_TRUE(engine::log().contains("信息记录完毕"));

    // Only z is moved far from the place already saved, so z tells the old save from the new one.
    rig().setLocalPosition({-3.2f, -12.0f, 3.0f});
    engine::time().setScale(0.0f);  // a menu stops the world: the next save waits with it
    // 40 s worth of frames, longer than the interval: a save timed by real time would have
    // happened by now.
    frames(64 * 40);
    EXPECT_TRUE(engine::near(saved(), {-3.2f, -12.0f, 0.0f}, 0.1f));
    engine::time().setScale(1.0f);
    until(arrived + 60.05f);
    EXPECT_EQ(saved().z, rig().localPosition().z);
    // Guards the equality above, which would also hold if the rig had slid back to its old place
    // before the save.
    EXPECT_GT(saved().z, 2.0f);
}

TEST_F(LIFTTest, QuittingSavesThePlayersPlaceFromTheLiftsStartOnAndTheStoreKeepsIt) {
    struct Case {
        bool liftStarted;
        bool saved;
    } cases[] = {{false, false}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.liftStarted ? "riding down" : "before the lift starts");
        engine::preferences().setInt("Pistol", 10);
        loadGameScene();
        engine::time().setScale(1.0f);
        if (c.liftStarted) engine::findObject("Room")->getComponent<LIFT>()->setEnabled(true);
        // Three seconds into a ride of 15, so the regular saving has not begun and a stored place
        // can only come from quitting.
        frames(64 * 3);
        // Taken before quitting, because the relaunch below replaces the scene that holds the rig.
        const engine::Vec3 place = rig().localPosition();
        engine::quitApplication();
        frames(1);

        relaunchOnTheSameData();
        EXPECT_EQ(engine::preferences().hasKey("PlayerPosY"), c.saved);
        if (c.saved) EXPECT_TRUE(engine::near(saved(), place));
        // Gives the next case a fresh fixture. The order leaves it set up after the last case too,
        // as gtest calls the final TearDown itself.
        TearDown();
        SetUp();
    }
}

TEST_F(LIFTTest, AReturningRunIsDownAtOnceWithItsDoorWorkingAndPutsThePlayerBackWhereItWasSaved) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        engine::Vec3 saved;
        bool restored;
        const char* why;  // the log line's reason when not
    } cases[] = {
        {"in the first room", {-1.0f, -12.0f, 8.0f}, true, ""},
        {"nothing saved", {0.0f, 0.0f, 0.0f}, false, ""},
        {"endless", {-3.2f, -12.0f, std::numeric_limits<float>::infinity()}, false, "it is not a finite position"},
        {"above the rescue's range", {-3.2f, -8.0f, 0.0f}, false, "its height is outside -21 to -8.5"},
        {"below it", {-3.2f, -21.5f, 0.0f}, false, "its height is outside -21 to -8.5"},
        {"outside the level", {300.0f, -12.0f, 0.0f}, false, "it lies outside the level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written before the scene loads, because the lift reads the place as it starts.
        save(c.saved);
        LIFT& lift = startLift(false);
        // startLift() has run a single frame by now, so a returning run does not ride at all.
        EXPECT_EQ(lift.transform().position().y, LIFT::kBottomHeight);
        EXPECT_TRUE(LIFT::isDown);
        EXPECT_TRUE(lift.door->enabled());
        EXPECT_TRUE(lift.PlayerControlPanel->activeSelf());
        EXPECT_TRUE(lift.firePointPnael->activeSelf());
        if (c.restored) {
            EXPECT_TRUE(engine::near(rig().localPosition(), c.saved));
        } else {
            EXPECT_TRUE(engine::near(rig().localPosition(), {-3.2f, -4.057f, 0.0f}, 0.05f)) << "where start-up put it";
        }
        // The log has to hold the refusal exactly when the case names a reason, so an unexpected
        // refusal fails as well.
        EXPECT_EQ(engine::log().contains("is not restored: " + std::string(c.why)), *c.why != '\0');
        // A number that is not one does not come back from the store: the check is asked directly.
        EXPECT_EQ(lift.RefusedPlace({nan, -12.0f, 1.0f}), "it is not a finite position");
        TearDown();
        SetUp();
    }
}

TEST_F(LIFTTest, AReturningRunHoldsTheSoundOffForTheFirstFifthOfASecondAndThenTurnsItUpOnce) {
    LIFT& lift = startLift(false);
    EXPECT_TRUE(lift.isCloseAudio);
    // 0.18 s and 0.25 s lie on either side of the fifth of a second, with room for frame steps of
    // 1/64 s or so.
    until(0.18f);
    EXPECT_TRUE(lift.isCloseAudio);
    EXPECT_EQ(engine::audio().masterVolume(), 0.0f);
    until(0.25f);
    EXPECT_FALSE(lift.isCloseAudio);
    EXPECT_FALSE(lift.isOpenAduio) << "turned up once";
}
