/*
 * Builds a small specimen tank and checks how it opens: a tap on the handle moves the glass, and
 * after a wait the creature comes loose and awake. Before the tap, the creature is shown or hidden
 * by looks at the player's position at intervals. Tests build the tank with makeTank, let 20
 * frames pass for the first look, call ReleaseBoss and then count frames. With 64 frames a second,
 * times in seconds become frame numbers: the 1 s glass move takes 64.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/data/AudioClip.h"
#include "engine/data/Data.h"
#include "engine/nav/NavAgent.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameSetup.h"
#include "game/enemies/ai/VigilAI.h"
#include "game/framework/GameTrace.h"
#include "game/level/CylinderGlassDown.h"
#include "game/level/Trigger.h"
#include "tests/support/EngineTest.h"

namespace {

// A tank at the origin: its glass (3 m, 1 s to move), the creature asleep inside with its health
// label and shock module, the handle beside it, and the player 5 m away on the same floor.
class CylinderGlassDownTest : public testsupport::EngineTest {
protected:
    engine::SceneObject* player = nullptr;
    engine::SceneObject* tank = nullptr;
    engine::SceneObject* creature = nullptr;
    CylinderGlassDown* glass = nullptr;
    Trigger* handle = nullptr;
    // Collects the release events from the trace, so a tank that opened twice would leave two
    // entries.
    std::vector<std::string> released;
    // The audio sources are given the addresses of these clips, so the clips live in the fixture
    // and not in makeTank.
    engine::AudioClip glassSound{"Sounds/Glass", 1.0f};
    engine::AudioClip handleSound{"Sounds/Handle", 0.2f};

    void SetUp() override {
        EngineTest::SetUp();
        GameSetup::registerAll();
        engine::trace().watch([this](const engine::TraceEvent& e) {
            if (e.kind == GameTrace::kTankReleased) released.push_back(e.kind);
        });
        player = &engine::createObject("XR Origin 01");
        player->setTag("Player");
        player->transform().setPosition({5, 0, 0});
    }

    // Builds one tank and points the fixture's members at it. An earlier tank is not removed, so a
    // test that wants it gone must destroy it itself.
    void makeTank(const std::string& creatureName, bool slides) {
        tank = &engine::createObject("SpecimenTank");
        creature = &engine::createObject(creatureName);
        creature->setActive(false);
        creature->transform().setParent(&tank->transform());
        creature->transform().setPosition({0, 0.1f, 0});
        creature->addComponent<engine::NavAgent>();
        creature->addComponent<engine::Animator>();
        creature->addComponent<VigilAI>();
        for (const char* part : {"HP", "ShockModule"}) engine::createObject(part).transform().setParent(&creature->transform());
        engine::SceneObject& glassObject = engine::createObject("Glass");
        // Kept inactive while its fields are filled in, so that the component becomes active with
        // the creature, direction and distances already set.
        glassObject.setActive(false);
        engine::AudioSource& glassSource = glassObject.addComponent<engine::AudioSource>();
        glassSource.setClip(&glassSound);
        // Otherwise switching the object on could count as a play and spoil the sound counts.
        glassSource.setPlayOnEnable(false);
        glass = &glassObject.addComponent<CylinderGlassDown>();
        glass->enemyInside = creature;
        glass->isdoor = slides;
        glass->fallDuration = 1.0f;
        glass->fallDistance = 3.0f;
        glassObject.setActive(true);
        engine::SceneObject& handleObject = engine::createObject("Handle");
        handleObject.setTag("Boss");
        handleObject.addComponent<engine::AudioSource>().setClip(&handleSound);
        handle = &handleObject.addComponent<Trigger>();
        handle->biologicalBunker = glass;
        frames(1);
    }
    // Both parts must be on: a creature with its AI running but its agent off does not count as
    // awake.
    bool awake() const { return creature->getComponent<VigilAI>()->enabled() && creature->getComponent<engine::NavAgent>()->enabled(); }
    bool roared() const {
        for (const engine::AnimatorCall& call : creature->getComponent<engine::Animator>()->record()) {
            if (call.kind == engine::AnimatorCallKind::SetTrigger && call.name == "Roar") return true;
        }
        return false;
    }
    // Searches below the current creature, inactive children included. The name must exist, as the
    // result is used without a check.
    engine::SceneObject& part(const char* name) const { return creature->transform().findChild(name)->object(); }
    static int soundsOf(const char* object) {
        int count = 0;
        for (const engine::AudioRecordEntry& e : engine::audio().record()) {
            count += e.objectName == object && e.kind == engine::AudioAction::Play;
        }
        return count;
    }
    // Frames after the tap until the creature is awake, at most ten seconds.
    int framesUntilAwake() const {
        // Gives up at 640 frames, so a creature that stays asleep yields a wrong count and a
        // failed test instead of an endless loop.
        int count = 0;
        while (!awake() && count < 640) {
            frames(1);
            ++count;
        }
        return count;
    }
};

}  // namespace

TEST_F(CylinderGlassDownTest, TheCreatureShowsEveryThirdOfASecondWhileThePlayerIsNearAndNotFarAbove) {
    makeTank("Big Mutant", false);
    EXPECT_FALSE(awake());
    EXPECT_FALSE(part("ShockModule").activeSelf());
    EXPECT_FALSE(part("HP").activeSelf());
    // 0.3 s is 19.2 frames, so the look falls on the 20th.
    frames(20);  // the first look, 0.3 s after the start
    EXPECT_TRUE(creature->activeSelf());
    EXPECT_FALSE(awake()) << "shown, still asleep";

    // The range ends at 20 m, with the limit itself still inside. Upwards the limit lies between
    // 3.0 and 3.2 m, while a player 6 m below is still near.
    const struct Case {
        engine::Vec3 player;
        bool shown;
    } cases[] = {
        {{19.9f, 0, 0}, true}, {{20.0f, 0, 0}, true},  {{20.5f, 0, 0}, false}, {{0, 0, 10}, true},
        {{0, 3.0f, 10}, true}, {{0, 3.2f, 10}, false}, {{0, -6.0f, 10}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.player.x << " " << c.player.y << " " << c.player.z);
        player->transform().setPosition(c.player);
        frames(20);
        EXPECT_EQ(creature->activeSelf(), c.shown);
    }
    // Not every frame: just after a look hid it, the creature stays hidden until the next one.
    player->transform().setPosition({30, 0, 0});
    int toHide = 0;
    for (; creature->activeSelf() && toHide < 40; ++toHide) frames(1);
    EXPECT_LE(toHide, 20);
    // Set right after a look has hidden the creature, so a whole interval must pass before the
    // next one: about 20 frames, where a check in each frame would take one.
    player->transform().setPosition({5, 0, 0});
    int toShow = 0;
    for (; !creature->activeSelf() && toShow < 40; ++toShow) frames(1);
    EXPECT_GE(toShow, 18);
    EXPECT_LE(toShow, 20);
}

// A sink wakes the creature after a wait by its name, a slide after 3 s; then it is loose, awake,
// and the glass gone.
TEST_F(CylinderGlassDownTest, TheCreatureWakesAfterTheWaitOfItsKind) {
    const struct Case {
        const char* name;
        bool slides;
        float wake;
    } cases[] = {
        {"Big Mutant", false, 2.5f},    {"SuperZombie Variant", false, 0.0f}, {"FemMutant_NoHair", false, 0.0f},
        {"HellDog Variant", false, 0.0f}, {"Mutant_Claws", false, 4.5f},      {"Mutant_Claws", true, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.slides ? " sliding" : " sinking"));
        makeTank(c.name, c.slides);
        frames(20);
        // Kept to show that coming loose from the tank leaves the creature where it stood.
        const engine::Vec3 inTank = creature->transform().position();
        handle->ReleaseBoss();
        const int waited = framesUntilAwake();
        // The glass moves for 1 s before the wait begins. Big Mutant takes (1 + 2.5) * 64 = 224
        // frames; a wait of 0 leaves just the 64 of the glass.
        EXPECT_NEAR(waited, (1.0f + c.wake) * 64.0f, 2.0f);
        EXPECT_TRUE(roared());
        EXPECT_EQ(creature->transform().parent(), nullptr);
        EXPECT_EQ(creature->transform().position(), inTank);
        frames(1);
        EXPECT_FALSE(handle->biologicalBunker) << "the glass is gone";
        // The shock module comes on after a sink and stays off after a slide.
        EXPECT_EQ(part("ShockModule").activeSelf(), !c.slides);
        engine::destroy(*tank);
        // The creature no longer hangs under the tank, so destroying the tank would not take it
        // along.
        engine::destroy(*creature);
        frames(1);
    }
}

TEST_F(CylinderGlassDownTest, TheGlassSlidesAsideOrSinksWithItsLightStrip) {
    makeTank("Big Mutant", true);
    frames(20);
    handle->ReleaseBoss();
    // 32 frames are half of the 1 s move, so the glass has covered half of its 3 m: 1.5 m along x
    // for a slide, 1.5 m down for a sink.
    frames(32);
    EXPECT_NEAR(glass->transform().position().x, 1.5f, 0.1f);
    EXPECT_EQ(glass->transform().position().y, 0.0f);

    makeTank("Big Mutant", false);
    engine::SceneObject& strip = engine::createObject("Led");
    strip.transform().setPosition({0, 2, 0});
    glass->led = &strip.transform();
    // The strip is attached after the glass has had its first frame, so its starting place is
    // given by hand.
    glass->initialPosition_led = {0, 2, 0};
    engine::SceneObject& claws = engine::createObject("Claws");
    glass->weapon = &claws.addComponent<engine::MeshRenderer>();
    glass->weapon->setEnabled(false);
    frames(20);
    handle->ReleaseBoss();
    frames(32);
    EXPECT_NEAR(glass->transform().position().y, -1.5f, 0.1f);
    // The strip sinks less than the glass: 0.739 m in all, so halfway it stands near 2 - 0.37 =
    // 1.63.
    EXPECT_NEAR(strip.transform().position().y, 2.0f - 0.739f / 2, 0.02f);
    EXPECT_FALSE(claws.getComponent<engine::MeshRenderer>()->enabled());
    // 288 frames since the tap, well past the 224 at which this creature wakes.
    frames(64 * 4);
    EXPECT_TRUE(claws.getComponent<engine::MeshRenderer>()->enabled()) << "shown as it wakes";
}

TEST_F(CylinderGlassDownTest, OnlyASlideShowsTheHealthLabelAndOnlyWhenTheLabelsAreOn) {
    for (const int labels : {0, 1}) {
        SCOPED_TRACE(labels);
        engine::preferences().setInt("HPUI", labels);
        makeTank("Big Mutant", true);
        frames(20);
        handle->ReleaseBoss();
        // Just past the 64 frames of the slide and long before the waking at 256, so the label
        // belongs to the end of the slide.
        frames(70);
        EXPECT_EQ(part("HP").activeSelf(), labels == 1);
    }
    // The labels are still switched on from the last round, so a hidden label here is due to the
    // sink alone.
    makeTank("Big Mutant", false);
    frames(20);
    handle->ReleaseBoss();
    frames(70);
    EXPECT_FALSE(part("HP").activeSelf());
}

// A second tap sounds the handle and changes nothing, also once the glass is gone.
TEST_F(CylinderGlassDownTest, EveryTapSoundsTheHandleButTheTankOpensOnce) {
    // This kind has no wait after the sink, so the frame it wakes in marks the end of the glass
    // move.
    makeTank("HellDog Variant", false);
    frames(20);
    handle->ReleaseBoss();
    frames(10);
    const float sunk = glass->transform().position().y;
    handle->ReleaseBoss();
    frames(1);
    EXPECT_LT(glass->transform().position().y, sunk) << "the sink goes on, not over again";
    // 11 of the 64 frames are gone since the first tap, which leaves 53. A sink begun again by the
    // second tap would take longer.
    EXPECT_NEAR(framesUntilAwake(), 64 - 11, 1) << "at the end of the first sink";
    frames(2);
    handle->ReleaseBoss();
    EXPECT_EQ(soundsOf("Handle"), 3);
    EXPECT_EQ(soundsOf("Glass"), 1);
    EXPECT_EQ(released.size(), 1u);
}

TEST_F(CylinderGlassDownTest, AStoppedClockHoldsTheGlassAndTheWait) {
    makeTank("Big Mutant", false);
    frames(20);
    handle->ReleaseBoss();
    frames(16);
    engine::time().setScale(0.0f);
    const float at = glass->transform().position().y;
    // Ten seconds' worth of frames, longer than the whole opening takes, so a timer that ignored
    // the clock's scale would have woken the creature.
    frames(64 * 10);
    EXPECT_EQ(glass->transform().position().y, at);
    EXPECT_FALSE(awake());
    engine::time().setScale(1.0f);
    // 16 frames, or 0.25 s, were used before the stop. What remains is 0.75 + 2.5 = 3.25 s, or 208
    // frames.
    EXPECT_NEAR(framesUntilAwake(), (1.0f - 0.25f + 2.5f) * 64.0f, 2.0f);
}
