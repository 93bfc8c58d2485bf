/*
 * Plays the opening of the game scene and checks its timeline: title, skip button, lift, gun, fade
 * to a clear picture and, on a first run, the help panel. Tests call startOpening, which loads the
 * scene and notes the time, and then step frames and compare what is shown with the seconds since
 * that moment. Skip and end fade are set off through MSGManager events, as the scene's own parts
 * listen there. Loops that need several runs tear the fixture down and set it up again in between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Color.h"
#include "engine/data/Data.h"
#include "engine/render/Camera.h"
#include "engine/ui/RichTextLabel.h"
#include "game/framework/MSGManager.h"
#include "game/level/Dark.h"
#include "game/level/LIFT.h"
#include "game/player/InputT2.h"
#include "game/player/weapons/WeaponAttack.h"
#include "tests/game/GameSceneTest.h"
#include "tests/support/MathExpect.h"

// The opening as the game scene has it, frame by frame, counted from the frame the opening starts.
namespace {

using testsupport::kFrame;

class DarkTest : public testsupport::GameSceneTest {
protected:
    // Loads the game scene and runs the frame in which the opening starts; on a first run the
    // player has agreed on the privacy panel at once.
    Dark& startOpening(bool firstRun) {
        if (firstRun) {
            // With "Pistol" stored, the scene's inventory reads the store instead of erasing it
            // and writing the starting one.
            engine::preferences().setInt("Pistol", 10);
        } else {
            installedPastFirstRunInTheLift();
        }
        engine::scenes().load(GameScenes::kGameScene);
        frames(2);
        if (firstRun) engine::time().setScale(1.0f);  // what agreeing does
        // Taken after the two frames that load the scene and start the opening; the times in all
        // tests count from here.
        start_ = engine::time().sinceStart();
        return *engine::findComponent<Dark>();
    }
    float since() const { return engine::time().sinceStart() - start_; }
    // Runs up to a time counted from the opening's start, not from the call, and returns at once
    // if it has passed. The half frame absorbs rounding: until(3.0f) stops at frame 192 even if
    // the sum falls a hair short of 3.
    void until(float seconds) const {
        while (since() < seconds - kFrame / 2) frames(1);
    }

    float start_ = 0.0f;
};

bool shown(const engine::Ref<engine::SceneObject>& object) { return object->activeSelf(); }

}  // namespace

TEST_F(DarkTest, TheOpeningPlaysItsStepsOnItsTimelineAndFadesInOnlyAfterTheGunShows) {
    Dark& opening = startOpening(false);
    // Below a full clip, so that the refill at 10.52 s can be seen.
    opening.weapon->currentAmmo = 3;
    struct Step {
        const char* what;
        float at;  // seconds after the opening starts
        std::function<bool()> seen;
    };
    // Remembers that the button has been out. Without it, "gone" would already hold in the first
    // frame, before the button ever showed.
    bool skipShown = false;
    const std::vector<Step> steps = {
        {"the title has turned away", 6.25f, [&] { return !opening.Tm->object().activeSelf(); }},
        {"the skip button shows", 6.27f, [&] { return skipShown = skipShown || shown(opening.PASS); }},
        {"the title shows its name", 7.27f, [&] { return opening.Tm->text == opening.Name; }},
        {"the skip button is gone", 7.27f, [&] { return skipShown && !shown(opening.PASS); }},
        {"the lift starts", 10.52f, [&] { return opening.lift->enabled(); }},
        {"the gun's clip is full", 10.52f, [&] { return opening.weapon->currentAmmo == opening.weapon->maxAmmo; }},
        {"the sound may come in", 10.52f, [&] { return static_cast<bool>(InputT2::isOpenAudio); }},
        {"the gun and its laser show", 13.52f, [&] { return opening.gun->enabled() && shown(opening.lazer); }},
        {"the picture is clear", 17.52f, [&] { return opening.Alpha <= 0.0f; }},
    };
    std::map<std::string, float> firstSeen;
    float fadeBegan = -1.0f;
    float lastAlpha = 1.0f;
    while (since() < 20.0f) {
        frames(1);
        for (const Step& step : steps) {
            // Keeps the first frame in which a step holds; later frames do not overwrite it.
            if (!firstSeen.count(step.what) && step.seen()) firstSeen[step.what] = since();
        }
        const engine::Color plane = opening.M->material().color;
        if (fadeBegan < 0.0f && plane.a < 1.0f) fadeBegan = since();
        if (fadeBegan < 0.0f) {
            ASSERT_TRUE(plane == engine::Color::black()) << "exactly black until the fade, at " << since();
        } else if (lastAlpha > 0.0f) {
            // Each frame of the fade takes off the same amount. From 13.52 to 17.52 s there are
            // 256 frames, so about 0.004 each; the check ends once the last value was 0 or less.
            EXPECT_FLOAT_EQ(lastAlpha - plane.a, Dark::kFadePerSecond * kFrame) << since();
        }
        lastAlpha = plane.a;
    }
    for (const Step& step : steps) {
        ASSERT_TRUE(firstSeen.count(step.what)) << step.what;
        EXPECT_NEAR(firstSeen[step.what], step.at, 2 * kFrame) << step.what;
    }
    EXPECT_NEAR(fadeBegan, firstSeen["the gun and its laser show"], 2 * kFrame);
    EXPECT_LE(opening.Alpha, 0.0f);
    // The last step may carry the value below 0, but by less than one step; the factor 1.01 leaves
    // room for rounding.
    EXPECT_GT(opening.Alpha, -Dark::kFadePerSecond * kFrame * 1.01f);  // it stops once at 0 or below

    opening.weapon->currentAmmo = 4;  // the clip was filled once, not every frame
    frames(8);
    EXPECT_EQ(opening.weapon->currentAmmo, 4);
}

TEST_F(DarkTest, TheHelpPanelShowsSevenSecondsAfterThePictureClearsOnAFirstRunOnly) {
    for (const bool firstRun : {true, false}) {
        SCOPED_TRACE(firstRun ? "first run" : "returning run");
        Dark& opening = startOpening(firstRun);
        // The picture clears at 17.52 s, so the panel is due at 24.52. It must be hidden at 24.4
        // and, on a first run, out by 24.6.
        until(24.4f);
        EXPECT_FALSE(shown(opening.Help));
        while (!shown(opening.Help) && since() < 24.6f) frames(1);
        EXPECT_EQ(shown(opening.Help), firstRun);
        if (firstRun) {  // where the camera is in the frame it is shown (a first run is still riding down)
            const engine::Transform& camera = engine::Camera::main()->transform();
            const engine::Transform& panel = opening.Help->transform();
            EXPECT_EQ(panel.parent(), nullptr);
            EXPECT_TRUE(engine::near(panel.position(), camera.position() + camera.forward() * Dark::kHelpDistance));
        }
        until(40.0f);
        EXPECT_EQ(shown(opening.Help), firstRun);
        // Gives the next round a new engine and store within the same test. References such as the
        // opening must not be used past this point.
        TearDown();
        SetUp();
    }
}

TEST_F(DarkTest, TheSkipHidesTheTrailersControlsOnAReturningRunOnlyAndNeverShortensTheTimeline) {
    struct Case {
        bool firstRun;
        float skipAt;
        // The button is out from 6.27 to 7.27 s. A skip at 3.0 comes before it and hides nothing;
        // one at 6.5 falls inside.
        bool hidden;  // the skip button and the captions are hidden just after it
    } cases[] = {{false, 3.0f, false}, {false, 6.5f, true}, {true, 6.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.firstRun ? "first run" : "returning run") << ", skip at " << c.skipAt);
        Dark& opening = startOpening(c.firstRun);
        until(c.skipAt);
        MSGManager::Instance().Stop.raise();
        frames(1);
        EXPECT_EQ(shown(opening.CaptionsObj), !c.hidden);
        // Asked only for the later skips, since at 3 s the button has not come out yet.
        if (c.skipAt > 6.3f) EXPECT_EQ(shown(opening.PASS), !c.hidden);
        EXPECT_EQ(engine::log().contains("第一次进入游戏：0"), c.firstRun);
        // The lift is due at 10.52 s in each case, so these two times enclose it and a skip that
        // shortened the opening would fail the first check.
        until(10.45f);
        EXPECT_FALSE(opening.lift->enabled());
        until(10.6f);
        EXPECT_TRUE(opening.lift->enabled());
        TearDown();
        SetUp();
    }
}

TEST_F(DarkTest, TheEndFadeDarkensOverFourSecondsAndThenShowsTheCredits) {
    Dark& opening = startOpening(false);
    // The opening's own fade ends at 17.52 s, so the end fade starts from a clear picture.
    until(18.0f);
    ASSERT_LE(opening.Alpha, 0.0f);
    MSGManager::Instance().Dark.raise();
    int framesToBlack = 0;
    // The limit of six seconds ends the loop if the credits stay away; the expected length is 4 *
    // 64 = 256 frames.
    while (!shown(opening.TEXT) && framesToBlack < 64 * 6) {
        EXPECT_TRUE(shown(opening.UI));
        frames(1);
        ++framesToBlack;
    }
    EXPECT_TRUE(shown(opening.TEXT));
    EXPECT_FALSE(shown(opening.UI));
    EXPECT_GE(opening.Alpha, 1.0f);
    EXPECT_EQ(opening.M->material().color.a, opening.Alpha);
    EXPECT_NEAR(framesToBlack, 4 * 64, 2);
}
