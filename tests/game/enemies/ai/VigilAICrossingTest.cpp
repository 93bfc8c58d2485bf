/*
 * Follows creatures over an off-mesh link from a floor to a raised platform and back, checking
 * each phase: walking, turning to the far end, "JumpStart", the arc, the landing and the return of
 * the normal behaviour. Most tests build a creature with a point to walk to, step frames until the
 * AI reports the phase of interest, then interfere with a hit, a death, a state change or a
 * deactivation. The link flag, the jump-finished flag and the current spare state tell the phases
 * apart. Loops that need new scenery call fresh() before building a creature.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "tests/game/enemies/ai/AICreatures.h"

using aitest::Creature;
using engine::Vec3;
using State = VigilAI::State;

namespace {

// Measured on the ground plane, so the metre between floor and platform does not count.
float horizontalGap(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

const Vec3 kOnTheFloor{-5, 0, 0};
const Vec3 kOnThePlatform{5, 1, 0};

std::string spareName(const VigilAI& ai) {
    const VigilAISpace::SpareState* spare = ai.CurrentSpareState();
    // No spare state gives an empty name, so callers can compare with "JumpStart" without a null
    // check.
    return spare ? spare->stateName : "";
}

// A floor, a platform 1 m higher across a 2 m gap, and one link between them.
class VigilAICrossingTest : public aitest::AITest {
protected:
    void SetUp() override {
        // The base sets up first, so the scenery is added to a world that is ready.
        AITest::SetUp();
        scenery();
    }

    static void scenery() {
        navtest::floorSlab(-10, -1, -5, 5);
        // Centre 5.5 and width 9 put the platform from x 1 to 10 with its top at y 1. The floor
        // ends at x -1, which leaves the gap of 2.
        navtest::levelBox("Platform", {5.5f, 0.5f, 0}, {9, 1, 10});
        // Both link ends lie 0.2 inside the edges, on walkable ground.
        navtest::linkBetween({-1.2f, 0, 0}, {1.2f, 1, 0});
    }

    static void fresh() {
        // The scenery is rebuilt after the restart, so each case of a loop starts on the same
        // ground.
        restart();
        scenery();
    }

    // A creature that walks to the point and has started.
    Creature walker(Vec3 from, Vec3 to, bool spareStates = true) {
        Creature c = creature({.at = from, .spareStates = spareStates});
        // The goal is set before the first frame, so the creature has it when it starts.
        c.normal->walkTo = to;
        frames(1);
        return c;
    }

    // Runs frames until the condition holds; false when it never does.
    template <typename Condition>
    static bool framesUntil(Condition condition, int limit = 800) {
        // The condition is tested before each frame, so one that already holds costs no time. The
        // check after the loop covers the last frame run. The default limit of 800 frames is 12.5
        // s.
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            frames(1);
        }
        return condition();
    }
};

TEST_F(VigilAICrossingTest, ACrossingTurnsWaitsInJumpStartJumpsOnAnArcAndLands) {
    Creature c = walker(kOnTheFloor, kOnThePlatform);
    EXPECT_TRUE(c.ai->IsPathReachable(kOnThePlatform, false));

    // Walking: the behaviour runs until the agent reports the link.
    ASSERT_TRUE(framesUntil([&] { return c.ai->IsOnOffMeshLink(); }));
    EXPECT_TRUE(c.normal->enabled());
    // Copied while the agent is on the link, because the end point is still needed after the
    // landing has completed it.
    const engine::NavLinkCrossing link = c.agent->currentOffMeshLink();

    // Preparing: behaviours off, the body turns to the far end.
    frames(1);
    EXPECT_FALSE(c.normal->enabled());
    EXPECT_EQ(c.ai->offMeshDonePassed(), 0.0f);
    // The spare state begins once the turn is done, which is why the facing can be held to a tenth
    // of a degree right after.
    ASSERT_TRUE(framesUntil([&] { return c.ai->state == State::spareState; }, 200));
    // Both points are flattened to y 0, so the rise to the platform does not tilt the expected
    // direction.
    const Vec3 toEnd = engine::normalized(Vec3{link.end.x, 0, link.end.z} - Vec3{c.object->transform().position().x, 0,
                                                                              c.object->transform().position().z});
    EXPECT_LT(engine::angleBetween(c.object->transform().forward(), toEnd), 0.1f);

    // "JumpStart" for 0.7 s.
    int jumpStartFrames = 0;
    while (spareName(*c.ai) == "JumpStart" && jumpStartFrames < 200) {
        EXPECT_EQ(playing(*c.animator), "JumpStart");
        EXPECT_TRUE(c.ai->IsOnOffMeshLink());
        ++jumpStartFrames;
        frames(1);
    }
    // 0.7 x 64 is 44.8, so the wait ends with the 45th frame.
    EXPECT_EQ(jumpStartFrames, 45) << "0.7 s at 64 frames a second";

    // In the air: jumping up, on the arc of the uniform parabola, peaking at jumpHeight above the chord.
    ASSERT_FALSE(c.ai->offMeshJumpFinished());
    EXPECT_EQ(playing(*c.animator), "Jump");
    // Taken in the first frame that reports the jump, before the body has left the ground, so it
    // serves as the foot of the arc.
    const Vec3 start = c.object->transform().position();
    const Vec3 end = link.end;
    float peak = 0.0f;
    int airFrames = 0;
    while (!c.ai->offMeshJumpFinished() && airFrames < 200) {
        const Vec3 p = c.object->transform().position();
        // The crossing runs along x, so the share of x covered gives the progress t without
        // knowing the jump's duration.
        const float t = (p.x - start.x) / (end.x - start.x);
        const float above = p.y - (start.y + (end.y - start.y) * t);
        // The height above the chord is 0 at both ends, three quarters of jumpHeight at t 0.25 and
        // the full jumpHeight at t 0.5.
        EXPECT_NEAR(above, 4.0f * c.ai->jumpHeight * (t - t * t), 1e-3f) << "t " << t;
        peak = std::max(peak, above);
        ++airFrames;
        frames(1);
    }
    // The arc is sampled once a frame and may miss the exact top, hence the tolerance.
    EXPECT_NEAR(peak, c.ai->jumpHeight, 0.01f);

    // Landed: the link is complete, "JumpEnd" and "Jump_end" play, one crossing was made.
    EXPECT_FALSE(c.ai->IsOnOffMeshLink());
    EXPECT_LT(horizontalGap(c.object->transform().position(), link.end), 1e-3f);
    EXPECT_EQ(spareName(*c.ai), "JumpEnd");
    EXPECT_EQ(playing(*c.animator), "Jump_end");
    EXPECT_EQ(engine::log().count("当前Vigil状态："), 1u) << "the starts asked for during the crossing were ignored";

    // Settling: turning in place is held off for 0.3 s, then the behaviour comes back and walks on.
    int settle = 0;
    while (c.ai->offMeshDonePassed() < 0.3f && settle < 100) {
        ++settle;
        frames(1);
    }
    // 0.3 x 64 is 19.2, so the 20th frame is the first to reach the limit.
    EXPECT_EQ(settle, 20);
    ASSERT_TRUE(framesUntil([&] { return c.normal->arrived; }));
    EXPECT_EQ(c.ai->state, State::normal);
    EXPECT_TRUE(c.normal->enabled());
}

TEST_F(VigilAICrossingTest, CrossingsByKind) {
    struct Case {
        const char* what;
        Vec3 from, to;
        bool spareStates;
        VigilAI::OffMeshLinkJumpMethod method;
        const char* airAnim;  // "" when it never leaves the ground
        bool jumpEnd;
        int teleports;
    };
    using Method = VigilAI::OffMeshLinkJumpMethod;
    const Case cases[] = {
        {"without spare states it jumps at once", kOnTheFloor, kOnThePlatform, false, Method::Parabola, "Jump", false, 0},
        {"down from the platform it falls", kOnThePlatform, kOnTheFloor, true, Method::Parabola, "Fall", true, 0},
        {"at a steady speed", kOnTheFloor, kOnThePlatform, true, Method::NormalSpeed, "Jump", true, 0},
        {"by teleport, after the same wait, without landing", kOnTheFloor, kOnThePlatform, true, Method::Teleport, "",
         false, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fresh();
        // Built here and not through walker(), because the jump method and the listeners must be
        // in place before the first frame.
        Creature c = creature({.at = k.from, .spareStates = k.spareStates});
        c.normal->walkTo = k.to;
        c.ai->jumpMethod = k.method;
        aitest::EventRecorder& recorder = c.object->addComponent<aitest::EventRecorder>();
        c.ai->onTeleportStart = {{&recorder, "Heard"}};
        c.ai->onTeleportEnd = {{&recorder, "HeardEnd"}};
        frames(1);
        ASSERT_TRUE(framesUntil([&] { return c.ai->IsOnOffMeshLink(); }));
        int jumpStartFrames = 0;
        std::string airAnim;
        for (int i = 0; i < 300 && c.ai->IsOnOffMeshLink(); ++i) {
            // Keeps the first animation seen in the air. A teleport does not report an unfinished
            // jump here, so its name is expected to stay empty.
            if (!c.ai->offMeshJumpFinished() && airAnim.empty()) airAnim = playing(*c.animator);
            jumpStartFrames += spareName(*c.ai) == "JumpStart";
            frames(1);
        }
        // Read as soon as the link is left, before later frames can end the landing state.
        const bool sawJumpEnd = spareName(*c.ai) == "JumpEnd";
        EXPECT_EQ(airAnim, k.airAnim);
        EXPECT_EQ(sawJumpEnd, k.jumpEnd);
        EXPECT_EQ(recorder.heard, k.teleports);
        EXPECT_EQ(recorder.heardEnd, k.teleports);
        // The wait before leaving is the same 45 frames for a jump, a fall and a teleport; without
        // spare states there is none.
        EXPECT_EQ(jumpStartFrames, k.spareStates ? 45 : 0);
        ASSERT_TRUE(framesUntil([&] { return c.normal->arrived; }));
        // A walker may stop anywhere within its arrival radius, so that is the precision asked
        // for.
        EXPECT_LT(horizontalGap(c.object->transform().position(), k.to), c.ai->arrivalRadius() + 1e-3f);
    }
}

TEST_F(VigilAICrossingTest, AKnockOutOrARagdollDeathBreaksTheCrossingAPlainHitOrDeathDoesNot) {
    struct Case {
        const char* what;
        State state;
        bool hitRegister;
        bool useRagdoll;
        bool breaks;
    };
    const Case cases[] = {
        {"knocked out", State::hit, false, false, true},
        {"hit", State::hit, true, false, false},
        {"dead with a ragdoll", State::death, false, true, true},
        {"dead without", State::death, false, false, false},
        {"walking", State::normal, false, true, false},
    };
    // One creature serves every case, since each case overwrites all three fields that it varies.
    // No crossing is needed to ask the question.
    Creature c = creature({});
    frames(1);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Written straight to the field, which leaves out whatever SetState does besides. A hit
        // state without hitRegister stands for the knock-out, and the walking case shows that
        // useRagdoll alone breaks nothing.
        c.ai->state = k.state;
        c.ai->hitProps.hitRegister = k.hitRegister;
        c.ai->useRagdoll = k.useRagdoll;
        EXPECT_EQ(c.ai->ConditionsToBreakOffMeshLink(), k.breaks);
    }
}

TEST_F(VigilAICrossingTest, AKnockOutStopsTheArcWhereItIsAndADeathWithoutRagdollWaitsForTheLanding) {
    for (const bool knockOut : {true, false}) {
        SCOPED_TRACE(knockOut ? "knocked out" : "killed");
        fresh();
        Creature c = walker(kOnTheFloor, kOnThePlatform, false);
        ASSERT_TRUE(framesUntil([&] { return !c.ai->offMeshJumpFinished(); }));
        // Ten frames into the jump, so the body is on the arc and not at its foot.
        frames(10);
        if (knockOut) {
            // Cleared before the state changes, because the hit state with this flag still set
            // counts as a plain hit and would let the jump go on.
            c.ai->hitProps.hitRegister = false;
            c.ai->SetState(State::hit, true);
        } else {
            c.ai->Death();
            EXPECT_NE(c.ai->state, State::death) << "not while in the air";
        }
        const Vec3 there = c.object->transform().position();
        frames(2);
        if (knockOut) {
            EXPECT_TRUE(c.ai->offMeshJumpFinished());
            // Exact equality: two more frames must not move the body at all, neither along the arc
            // nor down.
            EXPECT_EQ(c.object->transform().position(), there);
            EXPECT_TRUE(c.ai->IsOnOffMeshLink()) << "the link is not completed";
            continue;
        }
        ASSERT_TRUE(framesUntil([&] { return c.ai->offMeshJumpFinished(); }));
        // The landing itself does not kill; the postponed death is carried out one frame later.
        EXPECT_NE(c.ai->state, State::death);
        frames(1);
        EXPECT_EQ(c.ai->state, State::death) << "in the first frame after the landing";
        EXPECT_FALSE(c.ai->enabled());
    }
}

TEST_F(VigilAICrossingTest, ADeathWaitsForTheLandingOnlyWhenThereIsNoRagdoll) {
    struct Case {
        const char* what;
        bool inTheAir;
        bool useRagdoll;
        bool atOnce;
    };
    const Case cases[] = {
        {"walking, without a ragdoll", false, false, true},
        {"walking, with a ragdoll", false, true, true},
        {"in the air, without a ragdoll", true, false, false},
        {"in the air, with a ragdoll: the arc stops where it is", true, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fresh();
        Creature c = creature({.at = kOnTheFloor, .spareStates = false});
        c.normal->walkTo = kOnThePlatform;
        c.ai->useRagdoll = k.useRagdoll;
        // A body part whose isKinematic flag shows whether the ragdoll has been released.
        engine::Rigidbody& bone = aitest::boneOf(c, "hips", {0, 1, 0});
        frames(1);
        if (k.inTheAir) {
            ASSERT_TRUE(framesUntil([&] { return !c.ai->offMeshJumpFinished(); }));
            frames(10);
        } else {
            frames(10);
            // Guards the case itself: after ten frames the creature must still be walking, short
            // of the link.
            ASSERT_FALSE(c.ai->IsOnOffMeshLink());
        }
        c.ai->Death();
        EXPECT_EQ(c.ai->state == State::death, k.atOnce);
        // The bone is handed to physics only when a ragdoll is used and the death happens at once,
        // so the two cases with a ragdoll expect false and the other two true.
        EXPECT_EQ(bone.isKinematic, !k.useRagdoll || !k.atOnce);
        const Vec3 there = c.object->transform().position();
        frames(2);
        if (k.atOnce) {
            EXPECT_EQ(c.object->transform().position(), there);
            continue;
        }
        ASSERT_TRUE(framesUntil([&] { return c.ai->offMeshJumpFinished(); }));
        EXPECT_NE(c.ai->state, State::death);
        frames(1);
        EXPECT_EQ(c.ai->state, State::death) << "in the first frame after the landing";
    }
}

TEST_F(VigilAICrossingTest, AStateAskedForOnALinkSwitchesBehavioursOnlyWhenForced) {
    Creature c = creature({.at = kOnTheFloor, .spareStates = false, .everySlot = true});
    c.normal->walkTo = kOnThePlatform;
    frames(1);
    ASSERT_TRUE(framesUntil([&] { return !c.ai->offMeshJumpFinished(); }));
    aitest::TestBehaviour& alert = *c.slots[1];
    aitest::TestBehaviour& attack = *c.slots[2];
    // The state value changes immediately, but without force the alert behaviour stays off while
    // the creature is on the link.
    c.ai->SetState(State::alert);
    EXPECT_EQ(c.ai->state, State::alert);
    EXPECT_FALSE(alert.enabled());
    frames(1);
    EXPECT_FALSE(alert.enabled()) << "the frame work leaves the behaviours alone on the link";
    c.ai->SetState(State::attack, true);
    EXPECT_TRUE(attack.enabled());
}

// A creature parked in the middle of a crossing (its object deactivated, which ends its routines)
// comes back with its behaviours, instead of waiting for ever for a landing.
TEST_F(VigilAICrossingTest, ACreatureParkedMidCrossingRecoversItsBehavioursWhenItComesBack) {
    struct Case {
        const char* what;
        bool inTheAir;  // else in "JumpStart", left by hand only
    };
    for (const Case& k : {Case{"in the air", true}, Case{"in JumpStart", false}}) {
        SCOPED_TRACE(k.what);
        fresh();
        Creature c = walker(kOnTheFloor, kOnThePlatform);
        if (k.inTheAir) {
            ASSERT_TRUE(framesUntil([&] { return !c.ai->offMeshJumpFinished(); }));
            frames(12);
        } else {
            ASSERT_TRUE(framesUntil([&] { return spareName(*c.ai) == "JumpStart"; }));
            // Five frames into a wait of 45, so the creature is parked well before it would jump.
            frames(5);
        }
        c.object->setActive(false);
        frames(30);
        c.object->setActive(true);
        // No frame has run since the reactivation, so the jump flag, the state and the place on
        // the mesh must be restored by the activation itself. The behaviour is given one frame
        // more.
        EXPECT_TRUE(c.ai->offMeshJumpFinished());
        EXPECT_EQ(c.ai->state, State::normal);
        EXPECT_TRUE(c.agent->isOnNavMesh());
        frames(1);
        EXPECT_TRUE(c.normal->enabled());
        ASSERT_TRUE(framesUntil([&] { return c.normal->arrived; })) << "and it walks on, crossing again if it must";
    }
}

TEST_F(VigilAICrossingTest, TheArcRisesFromTheStartOrFromWhereTheBodyIs) {
    const Vec3 start{0, 0, 0};
    const Vec3 end{4, 2, 0};
    // Chosen off the straight line from start to end, which has y 1.5 at x 3, so the two modes
    // give different points.
    const Vec3 current{3, 1, 0};
    using Mode = VigilAI::E_SpeedMode;
    struct Case {
        Mode mode;
        float t;
        Vec3 expected;
    };
    // Uniform speed at t 0.5 gives the midpoint (2, 1) plus 4 x 2 x 0.25 = 2 of height. The other
    // mode takes the midpoint from the current position, (3.5, 1.5), plus the same 2. At t 1.5 the
    // straight part stops at the end point, but the height term goes on to 8 x (1.5 - 2.25) = -6.
    const Case cases[] = {
        {Mode::UniformSpeed, 0.5f, {2, 1 + 2, 0}},   {Mode::UniformSpeed, 0.0f, {0, 0, 0}},
        {Mode::UniformSpeed, 1.0f, {4, 2, 0}},       {Mode::FirstFastThenSlow, 0.5f, {3.5f, 1.5f + 2, 0}},
        {Mode::FirstFastThenSlow, 1.5f, {4, 2 - 6, 0}},
    };
    for (const Case& k : cases) {
        EXPECT_TRUE(engine::near(VigilAI::ParabolaPoint(k.mode, start, current, end, k.t, 2.0f), k.expected))
            << static_cast<int>(k.mode) << " at " << k.t;
    }
}

}  // namespace
