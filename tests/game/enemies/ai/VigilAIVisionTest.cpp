/*
 * Checks when a VigilAI creature takes, keeps and drops a target, through sight as well as through
 * contact. Nearly every test prepares a creature, places tagged objects around it and runs frames,
 * so that the AI's own update finds them; the last one calls a ray test directly. The results are
 * read from enemyToAttack, the state and the recorded events. Sight settings are applied before
 * the creature's first frame, and the pulse rate decides in which frames it looks. Where a target
 * must already be held, the tests write it in directly, since SetEnemy would also change the
 * state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "tests/game/enemies/ai/AICreatures.h"

using aitest::Creature;
using aitest::hostileAt;
using aitest::wallAt;
using engine::Vec3;
using State = VigilAI::State;

namespace {

constexpr float kRadians = 3.14159265f / 180.0f;

// A point 5 m from the creature's eyes at the origin, the given degrees to the right of ahead.
Vec3 ahead(float degrees, float height = 1.0f) {
    // Ahead is +z and right is +x, so sine gives x and cosine gives z: 0 degrees is {0, h, 5} and
    // 180 degrees is {0, h, -5}. The distance is exactly 5 m only at the default height, which is
    // that of the eyes; at height 3 it is about 5.4 m.
    return {5.0f * std::sin(degrees * kRadians), height, 5.0f * std::cos(degrees * kRadians)};
}

// A creature at the origin looking along +z, its eyes 1 m up, on a 20 m square floor.
class VigilAIVisionTest : public aitest::AIOnAFloorTest {
protected:
    // Started, with the sight of aitest::seesPlayers changed as the test says.
    template <typename Setup>
    Creature seeing(Setup setup, const aitest::CreatureSetup& where = {}) {
        Creature c = creature(where);
        // The defaults come first and the test's changes second, or they would be overwritten.
        // Both precede the first frame, so the creature starts with the final settings.
        aitest::seesPlayers(*c.ai);
        setup(*c.ai);
        frames(1);
        return c;
    }
    Creature seeing() {
        return seeing([](VigilAI&) {});
    }

    // Runs frames until the creature holds a target; how many it took.
    static int framesUntilTaken(const VigilAI& ai, int limit = 64) {
        // Gives 0 when a target is already held and the limit when none is taken, so a caller has
        // to check the target itself to tell a late success from a failure.
        int taken = 0;
        while (!ai.enemyToAttack && taken < limit) {
            frames(1);
            ++taken;
        }
        return taken;
    }
};

}  // namespace

// For each rate the newcomer is placed at every possible distance from the next pulse, and the
// wait is compared with a predicted frame and not just with the upper bound.
TEST_F(VigilAIVisionTest, ANewcomerIsTakenAtTheNextPulseAtMostPulseRatePlusOneFramesLater) {
    for (const int pulseRate : {10, 3, 0}) {
        SCOPED_TRACE(pulseRate);
        fresh();
        Creature c = seeing([pulseRate](VigilAI& ai) { ai.vision.pulseRate = pulseRate; });
        hostileAt(ahead(0));
        // The phase of the pulses is unknown at first. The frame in which this target is taken is
        // a pulse, and the predictions below count from it.
        framesUntilTaken(*c.ai);
        ASSERT_TRUE(c.ai->enemyToAttack);
        // Each one taken (at a pulse) is destroyed, and the next comes a few frames after that.
        const uint64_t period = static_cast<uint64_t>(pulseRate) + 1;
        // With a rate of 3 the period is 4. Say the last target was taken in frame 100. For late =
        // 0 the next is placed after frame 101, the pulse moves to 104 and the wait is 3. For late
        // = 3 it is placed after frame 104, whose pulse has already passed, so the pulse moves on
        // to 108 and the wait is 4, the longest possible.
        for (int late = 0; late <= pulseRate; ++late) {
            uint64_t pulse = engine::time().frameCount();
            // Destroyed rather than moved, so the creature holds nothing and the pulses that pass
            // before the next placement find nothing.
            engine::destroy(*c.ai->enemyToAttack);
            frames(1 + late);
            const uint64_t placed = engine::time().frameCount();
            while (pulse <= placed) pulse += period;
            engine::SceneObject& next = hostileAt(ahead(0));
            const int waited = framesUntilTaken(*c.ai);
            EXPECT_EQ(static_cast<uint64_t>(waited), pulse - placed) << late << " frames late";
            EXPECT_LE(waited, pulseRate + 1);
            EXPECT_EQ(c.ai->enemyToAttack.get(), &next);
        }
    }
}

// Each row crosses one limit by a small step: 44 and 46 degrees lie on either side of half the
// 90-degree cone, and heights 3 and -2 lie one metre outside the levels 2 and -1. The rows above
// and below are straight ahead, so the width of the cone plays no part in them.
TEST_F(VigilAIVisionTest, AHostileIsSeenWithinTheConeAndBetweenTheSightLevels) {
    struct Case {
        const char* what;
        Vec3 at;
        State state;
        bool held;                // the creature holds it already
        bool checkMaxOnLock;
        bool useMinLevel;
        bool seen;
    };
    // The normal cone is 90 degrees wide; the levels are 2 m above the creature and 1 m below it.
    const Case cases[] = {
        {"just inside half the cone", ahead(44), State::normal, false, false, true, true},
        {"just outside it", ahead(46), State::normal, false, false, true, false},
        {"outside it, to the left", ahead(-46), State::normal, false, false, true, false},
        {"a new target above the upper level", ahead(0, 3), State::normal, false, false, true, false},
        {"a held target above it", ahead(0, 3), State::normal, true, false, true, true},
        {"a held target above it, the level kept on a lock", ahead(0, 3), State::normal, true, true, true, false},
        {"below the lower level", ahead(0, -2), State::normal, false, false, true, false},
        {"below it while attacking", ahead(0, -2), State::attack, false, false, true, true},
        {"below it while surprised", ahead(0, -2), State::surprised, false, false, true, true},
        {"below it with the lower level off", ahead(0, -2), State::normal, false, false, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fresh();
        Creature c = seeing([&k](VigilAI& ai) {
            ai.vision.visionDuringNormalState.coneAngle = 90.0f;
            ai.vision.maxSightLevel = 2.0f;
            ai.vision.minSightLevel = -1.0f;
            ai.vision.checkMaxSightOnTargetLock = k.checkMaxOnLock;
            ai.vision.useMinLevel = k.useMinLevel;
        });
        engine::SceneObject& hostile = hostileAt(k.at);
        c.ai->SetState(k.state);
        // Written in after the state switch and before the frame, so the frame's look decides
        // whether the target is kept. For these rows a false in seen means that the creature let
        // go of it.
        if (k.held) c.ai->enemyToAttack = &hostile;
        frames(1);
        // Compares with this very hostile, so holding nothing counts as not seen.
        EXPECT_EQ(c.ai->enemyToAttack.get() == &hostile, k.seen);
    }
}

// The target is taken in every row, but only some states react by switching. Normal is surprised
// if that state is in use and attacks otherwise. Distracted does what the previous state would do:
// with surprise in use, normal before it gives surprised and alert before it gives attack. Going
// to cover, surprised and the spare state stay as they are.
TEST_F(VigilAIVisionTest, AFirstSightingSurprisesACalmCreatureAndSendsAnAlertOneToAttack) {
    struct Case {
        State before;
        State previous;  // for the states that see with the previous state's cone
        bool useSurprisedState;
        State after;
    };
    const Case cases[] = {
        {State::normal, State::normal, false, State::attack},
        {State::normal, State::normal, true, State::surprised},
        {State::alert, State::normal, true, State::attack},
        {State::sawAlertTag, State::normal, true, State::attack},
        {State::returningToAlert, State::normal, true, State::attack},
        {State::distracted, State::normal, true, State::surprised},
        {State::distracted, State::normal, false, State::attack},
        {State::distracted, State::alert, true, State::attack},
        {State::attack, State::normal, true, State::attack},
        {State::goingToCover, State::normal, true, State::goingToCover},
        {State::surprised, State::normal, false, State::surprised},
        {State::spareState, State::normal, true, State::spareState},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(VigilAI::StateName(k.before)) + " after " + VigilAI::StateName(k.previous) +
                     (k.useSurprisedState ? ", with the surprised state" : ""));
        fresh();
        Creature c = seeing([&k](VigilAI& ai) { ai.useSurprisedState = k.useSurprisedState; });
        // A spare state is entered through its own call, after a real switch to the previous
        // state.
        if (k.before == State::spareState) {
            c.ai->SetState(k.previous);
            c.ai->SetSpareState("JumpStart", 0, -1);
        } else {
            // The creature has only been in normal so far, so the previous state is written in
            // directly.
            c.ai->previousState = k.previous;
            c.ai->SetState(k.before);
        }
        engine::SceneObject& hostile = hostileAt(ahead(10));
        frames(1);
        EXPECT_EQ(c.ai->enemyToAttack.get(), &hostile);
        EXPECT_EQ(c.ai->state, k.after);
    }

    fresh();
    Creature hit = seeing();
    hit.ai->SetState(State::hit);
    hostileAt(ahead(0));
    // Three frames without a target, where one was enough for each state in the table.
    frames(3);
    EXPECT_FALSE(hit.ai->enemyToAttack) << "a creature being hit does not look";
}

// Distance decides, not the order or number of colliders. From the eyes at {0, 1, 0} the near
// hostile is about 3.2 m away and the far one about 7.3 m.
TEST_F(VigilAIVisionTest, TheNearestVisibleHostileIsTakenOnceWhateverItsColliders) {
    struct Case {
        const char* what;
        bool nearHidden;
        int farParts;  // colliders under the far one, besides its own two, all looked at first
    };
    const Case cases[] = {
        {"the nearer of two", false, 0},
        {"the nearer, though the other's five colliders come first", false, 3},
        {"the farther, when a wall hides the nearer", true, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fresh();
        Creature c = seeing();
        // Created before the near one, so that its colliders are looked at first and taking the
        // first find would give the wrong answer.
        engine::SceneObject& far = hostileAt({-2, 1, 7}, 0.3f, "Far");
        far.addComponent<engine::BoxCollider>().size = {0.4f, 0.4f, 0.4f};
        for (int i = 0; i < k.farParts; ++i) {
            engine::SceneObject& part = hostileAt({-1.8f + 0.2f * static_cast<float>(i), 1.4f, 7}, 0.1f, "Part");
            // As a child the part counts towards the far object and is not a hostile of its own.
            part.transform().setParent(&far.transform());
        }
        engine::SceneObject& near = hostileAt({1, 1, 3}, 0.3f, "Near");
        // The wall covers x from 0.05 to 1.55 at z = 2. The line to the near hostile crosses there
        // at about x = 0.67 and is blocked; the line to the far one crosses at about -0.57 and
        // passes on the left.
        if (k.nearHidden) wallAt({0.8f, 1, 2}, {1.5f, 2, 0.1f});
        frames(1);
        EXPECT_EQ(c.ai->enemyToAttack.get(), k.nearHidden ? &far : &near);
        const engine::SceneObject& taken = k.nearHidden ? far : near;
        // The expected point is worked out on the hostile's own collider from the position of the
        // eyes, and compared with a tolerance of 5 cm.
        const Vec3 point = taken.getComponent<engine::Collider>()->closestPoint({0, 1, 0});
        EXPECT_LT(engine::distance(c.ai->enemyColPoint, point), 0.05f) << "its point nearest the eyes";
    }
}

TEST_F(VigilAIVisionTest, OnlyTheLevelsWallsBlockSightAndTheCreaturesOwnPartsNeither) {
    struct Case {
        const char* what;
        int wallLayer;  // -1: no wall
        bool ownPartInFront;
        bool seen;
    };
    const Case cases[] = {
        {"in the open", -1, false, true},
        {"behind a wall of the level", aitest::kLevelLayer, false, false},
        {"behind a wall on a layer that does not block", 0, false, true},
        {"behind a part of the creature itself", -1, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fresh();
        Creature c = seeing();
        // Stands at z = 3, between the eyes and the hostile at z = 5, so only its layer decides
        // whether the hostile is seen.
        if (k.wallLayer >= 0) wallAt({0, 1, 3}, {3, 2, 0.1f}, k.wallLayer);
        if (k.ownPartInFront) {
            // Tagged and layered as a hostile, yet never a target nor a blocker.
            engine::SceneObject& part = hostileAt({0, 1, 1}, 0.4f, "Carried");
            // Being a child of the creature is what excludes it. Without this line it would be the
            // nearest hostile and would be taken instead.
            part.transform().setParent(&c.object->transform());
        }
        engine::SceneObject& hostile = hostileAt(ahead(0));
        frames(1);
        EXPECT_EQ(c.ai->enemyToAttack.get(), k.seen ? &hostile : nullptr);
    }
}

// One visible collider of eight lets at most 3 rays arrive, fewer than the 4 needed; two let up to
// 6 arrive. The last row has only two colliders in all, so the rule for larger objects does not
// apply and the visible one is enough.
TEST_F(VigilAIVisionTest, AnObjectOfMoreThanTwoCollidersIsSeenWhenRaysReachHalfOfThem) {
    struct Case {
        int visible;
        int hidden;
        bool seen;
    };
    // Three rays a collider; eight colliders need four to arrive.
    for (const Case& k : {Case{1, 7, false}, Case{2, 6, true}, Case{1, 1, true}}) {
        SCOPED_TRACE(std::to_string(k.visible) + " of " + std::to_string(k.visible + k.hidden) + " in sight");
        fresh();
        Creature c = seeing();
        wallAt({2, 1, 4}, {2.5f, 2, 0.1f});
        engine::SceneObject& hostile = hostileAt({-1, 1, 5}, 0.1f);
        // Starts at 1 because the hostile itself is the first collider and always stands in the
        // open.
        for (int i = 1; i < k.visible + k.hidden; ++i) {
            const bool hidden = i >= k.visible;
            // Hidden parts stand to the right, from x = 1.65 to 2.55 at z = 5. Their lines of
            // sight cross z = 4 between 1.32 and 2.04, inside the wall's 0.75 to 3.25. Visible
            // parts go to the left of the hostile, clear of the wall.
            const float x = hidden ? 1.5f + 0.15f * static_cast<float>(i) : -1.0f - 0.3f * static_cast<float>(i);
            engine::SceneObject& part = hostileAt({x, 1, 5}, 0.1f, "Part");
            part.transform().setParent(&hostile.transform());
        }
        frames(1);
        EXPECT_EQ(c.ai->enemyToAttack.get() == &hostile, k.seen);
        if (!k.seen) {
            EXPECT_FALSE(c.ai->enemyToAttack) << "nor one of its parts alone";
        }
    }
}

// One hostile is seen, switched off, switched on again and moved away. Running several frames at a
// stage shows that the events follow the change and are not repeated while it lasts.
TEST_F(VigilAIVisionTest, TheEnterAndLeaveEventsFireOnlyOnTheFirstTargetAndOnLosingIt) {
    Creature c = seeing();
    aitest::EventRecorder& events = c.object->addComponent<aitest::EventRecorder>();
    // Each entry names an object and the method to call on it; the recorder counts those calls.
    c.ai->enemyEnterEvent = {{&events, "Heard"}};
    c.ai->enemyLeaveEvent = {{&events, "HeardEnd"}};
    frames(4);
    EXPECT_EQ(events.heardEnd, 0) << "nothing held, nothing lost";

    engine::SceneObject& hostile = hostileAt(ahead(0));
    frames(4);
    EXPECT_EQ(events.heard, 1) << "once, though seen in every frame";
    hostile.setActive(false);
    frames(1);
    EXPECT_FALSE(c.ai->enemyToAttack);
    EXPECT_EQ(events.heardEnd, 0) << "an object gone inactive is dropped without the event";
    hostile.setActive(true);
    frames(1);
    // The silent drop left the creature without a target, so seeing the same object again counts
    // as a first target.
    EXPECT_EQ(events.heard, 2);
    hostile.transform().setPosition({0, 1, -30});  // beyond every sight range
    frames(4);
    EXPECT_EQ(events.heardEnd, 1) << "once, though not seen in every frame";
    EXPECT_EQ(events.heard, 2);
    EXPECT_FALSE(c.ai->enemyToAttack);
}

// With a rate of 10 the creature looks in every eleventh frame. Finding the hostile again after a
// single frame therefore proves that the look which dropped it did not start a new wait.
TEST_F(VigilAIVisionTest, ATargetNoLongerHostileIsDroppedAtThePulseAndLookedForAgainInTheNextFrame) {
    Creature c = seeing([](VigilAI& ai) { ai.vision.pulseRate = 10; });
    aitest::EventRecorder& events = c.object->addComponent<aitest::EventRecorder>();
    c.ai->enemyLeaveEvent = {{&events, "HeardEnd"}};
    engine::SceneObject& hostile = hostileAt(ahead(0));
    framesUntilTaken(*c.ai);
    ASSERT_TRUE(c.ai->enemyToAttack);

    hostile.setTag("Untagged");
    // The hostile was taken at a pulse, so eleven frames end exactly on the next one, where the
    // changed tag is noticed.
    frames(11);
    EXPECT_FALSE(c.ai->enemyToAttack);
    EXPECT_TRUE(c.ai->isTargetTagChanged);
    // Losing a target through its tag is not the same as losing sight of it, so no leave event is
    // sent.
    EXPECT_EQ(events.heardEnd, 0);
    hostile.setTag("Player");
    frames(1);
    EXPECT_EQ(c.ai->enemyToAttack.get(), &hostile) << "the pulse was not spent on dropping it";
    EXPECT_FALSE(c.ai->isTargetTagChanged);
}

TEST_F(VigilAIVisionTest, AFriendlyCreatureTakesNoTargetButLetsGoOfOneItCannotSee) {
    Creature c = seeing([](VigilAI& ai) { ai.friendly = true; });
    aitest::EventRecorder& events = c.object->addComponent<aitest::EventRecorder>();
    c.ai->enemyEnterEvent = {{&events, "Heard"}};
    c.ai->enemyLeaveEvent = {{&events, "HeardEnd"}};
    engine::SceneObject& hostile = hostileAt(ahead(0));
    frames(3);
    EXPECT_FALSE(c.ai->enemyToAttack);
    EXPECT_EQ(c.ai->state, State::normal);
    EXPECT_EQ(events.heard, 0);

    // Set directly, because SetEnemy would clear friendly and end the very condition under test.
    c.ai->enemyToAttack = &hostile;  // held from before
    frames(1);
    EXPECT_EQ(c.ai->enemyToAttack.get(), &hostile) << "keeps what it had while it sees it";
    // Straight behind the creature, outside its cone. The leave event follows although no enter
    // event was ever sent for this target.
    hostile.transform().setPosition(ahead(180));
    frames(1);
    EXPECT_FALSE(c.ai->enemyToAttack);
    EXPECT_EQ(events.heardEnd, 1);
    EXPECT_EQ(events.heard, 0);
}

// Retagging is what makes the sighting happen once: after it no object carries the alert tag, so
// later frames find nothing. Without a fall-back tag the object becomes "Untagged".
TEST_F(VigilAIVisionTest, AnAlertTagIsSeenOnceAndRetagged) {
    struct Case {
        const char* what;
        State state;
        std::string fallBackTag;
        bool script;
        std::string tagAfter;
        State stateAfter;
    };
    const Case cases[] = {
        {"with a script and no fall-back tag", State::normal, "", true, "Untagged", State::sawAlertTag},
        {"with a fall-back tag", State::alert, "Seen", true, "Seen", State::sawAlertTag},
        {"without a script", State::normal, "", false, "Untagged", State::sawAlertTag},
        {"while attacking, not looked at", State::attack, "", true, "Alarm", State::attack},
        {"in a spare state, not looked at", State::spareState, "", true, "Alarm", State::spareState},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fresh();
        Creature c = seeing();
        aitest::TestBehaviour& alarmed = c.object->addComponent<aitest::TestBehaviour>();
        alarmed.setEnabled(false);
        // Wipes whatever attaching and switching it off did to the counter, so only entries caused
        // by the AI are counted.
        alarmed.entered = 0;
        c.ai->vision.alertTags = {{.alertTag = "Alarm",
                                   .behaviourScript = k.script ? &alarmed : nullptr,
                                   .fallBackTag = k.fallBackTag}};
        if (k.state == State::spareState) {
            c.ai->SetSpareState("JumpStart", 0, -1);
        } else {
            c.ai->SetState(k.state);
        }
        engine::SceneObject& alarm = hostileAt(ahead(20));
        // Changed before a frame runs, so the object is never seen as a hostile, although it keeps
        // a hostile's collider and layer.
        alarm.setTag("Alarm");
        // Five frames rather than one, so a repeated sighting would show in the counter and in the
        // number of log messages.
        frames(5);
        EXPECT_EQ(alarm.tag(), k.tagAfter);
        EXPECT_EQ(c.ai->state, k.stateAfter);
        EXPECT_EQ(alarmed.entered, k.script && k.stateAfter == State::sawAlertTag ? 1 : 0);
        // The exact number relies on fresh() emptying the log: the row without a script leaves one
        // message and the rows after it expect none.
        EXPECT_EQ(engine::log().count("Alert Tag: Alarm behaviour is empty so nothing will be enabled."),
                  k.script ? 0u : 1u);
        if (k.stateAfter == State::sawAlertTag) {
            EXPECT_EQ(c.ai->sawAlertTagName, "Alarm");
            EXPECT_EQ(c.ai->sawAlertTagObject.get(), &alarm.transform());
        }
    }
}

TEST_F(VigilAIVisionTest, AnUnreachableTargetIsIgnoredWhileItStaysInSight) {
    // The hostile hovers beyond the floor's edge, off its mesh.
    Creature c = seeing([](VigilAI& ai) { ai.ignoreUnreachableEnemy = true; }, {.at = {0, 0, 4}});
    // The floor ends at z = 10, so the hostile is 1.5 m beyond it and 7.5 m ahead of the creature:
    // in plain sight, but with no way to get there.
    engine::SceneObject& hostile = hostileAt({0, 1, 11.5f}, 0.3f);
    frames(1);
    EXPECT_FALSE(c.ai->enemyToAttack);
    EXPECT_EQ(c.ai->state, State::alert) << "a calm creature ignoring a target turns alert";
    EXPECT_EQ(c.ai->ignoredCollider(), hostile.getComponent<engine::Collider>());

    // Ignoring a target in attack would turn the creature alert, so a state that is still attack
    // after three frames shows that the ignored collider was passed over.
    c.ai->SetState(State::attack);
    frames(3);
    EXPECT_EQ(c.ai->state, State::attack) << "still in sight, it is not ignored again";
    EXPECT_EQ(c.ai->ignoredCollider(), hostile.getComponent<engine::Collider>());

    // The move changes only whether the target can be reached. It stays in sight, so the ignoring
    // ends because of the mesh and not because the hostile was lost.
    hostile.transform().setPosition({0, 1, -6});  // behind, in the attack cone, on the mesh
    frames(1);
    EXPECT_EQ(c.ai->enemyToAttack.get(), &hostile) << "reachable again, it is taken";
}

// The phase of the check is unknown at first, so the first wait is only bounded by five frames.
// The second begins right after a check and must be exactly five.
TEST_F(VigilAIVisionTest, TheContactCheckLooksEveryFifthFrameForAHostileTouchingTheCreature) {
    struct Case {
        State before;
        State previous;
        bool useSurprisedState;
        State after;
    };
    const Case cases[] = {
        {State::normal, State::normal, false, State::attack},
        {State::normal, State::normal, true, State::surprised},
        {State::alert, State::normal, true, State::attack},
        {State::distracted, State::normal, true, State::surprised},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(VigilAI::StateName(k.before)) + (k.useSurprisedState ? ", surprised state" : ""));
        fresh();
        Creature c = seeing([&k](VigilAI& ai) {
            ai.checkEnemyContact = true;
            ai.useSurprisedState = k.useSurprisedState;
            // The creature has already run its first frame when the hostile appears, and a test
            // row is far shorter than the time to another pulse.
            ai.vision.pulseRate = 1000;  // sight does not look: only the contact check
        });
        c.ai->previousState = k.previous;
        c.ai->SetState(k.before);
        engine::SceneObject& hostile = hostileAt({0.3f, 1, -0.8f}, 0.3f);  // behind, touching
        int waited = 0;
        // The limit of ten ends the loop if the check never reacts, and the expectation below then
        // fails instead of the test hanging.
        while (c.ai->state == k.before && waited < 10) {
            frames(1);
            ++waited;
        }
        EXPECT_LE(waited, 5);
        EXPECT_EQ(c.ai->state, k.after);
        EXPECT_FALSE(c.ai->enemyToAttack) << "it is sent after the hostile, not given it";
        EXPECT_TRUE(engine::near(c.ai->enemyPosOnSurprised, hostile.transform().position()));

        // The hostile still touches the creature, so returning to the first state is enough to let
        // the next check react again.
        c.ai->SetState(k.before);
        int again = 0;
        while (c.ai->state == k.before && again < 10) {
            frames(1);
            ++again;
        }
        EXPECT_EQ(again, 5) << "five frames after it last looked";
    }
}

// The required score is compared with the number of rays that arrive. In the open all three do,
// and a requirement of 9 is lowered to 3. Behind the post one arrives, which meets a requirement
// of 1 but not of 2.
TEST_F(VigilAIVisionTest, AThreeRayTestScoresTheRaysThatReachTheHeldTargetFirst) {
    struct Case {
        const char* what;
        bool blockRight;  // a post in front of the right eye and the middle
        int required;
        bool visible;
    };
    const Case cases[] = {
        {"in the open, all three", false, 3, true},
        {"in the open, a score above three counts as three", false, 9, true},
        {"behind the post, one is not enough for two", true, 2, false},
        {"behind the post, one", true, 1, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fresh();
        Creature c = seeing();
        engine::SceneObject& hostile = hostileAt(ahead(0), 0.3f);
        if (k.blockRight) wallAt({0.175f, 1, 1}, {0.25f, 2, 0.05f});
        // No frame runs after the hostile is placed, so the values that sight would have stored
        // are filled in by hand: a hostile of radius 0.3 centred at z = 5 has its nearest point at
        // z = 4.7, which is 4.7 m from the eyes.
        c.ai->enemyColPoint = {0, 1, 4.7f};
        c.ai->distanceToEnemy = 4.7f;
        // The mask holds the hostile's layer as well as the level's, so a ray can end on the
        // target or on the post, and the first thing it meets decides.
        EXPECT_EQ(c.ai->CheckObjectCompletelyVisible(&hostile, 1 << aitest::kPlayerLayer | 1 << aitest::kLevelLayer,
                                                     k.required),
                  k.visible);
    }
    // No object gives false whatever the mask and score, here even on a creature that has not run
    // a frame.
    EXPECT_FALSE(creature({}).ai->CheckObjectCompletelyVisible(nullptr, -1, 1));
}
