/*
 * Puts creatures through hits, knock-outs, deaths and ragdoll changes, then checks their state,
 * the death event, the log and the physics of their bones. The death tests build a creature with
 * ragdolled() and, where the push matters, a player rig with playerWithHitForce(), which has to
 * exist by the time Death() reads the hit force. Tests that run several cases call fresh() before
 * building each one, so that nothing carries over between them. Time passes only through frames(),
 * at 64 frames to the second, so delays are checked by counting frames on both sides of the moment
 * they run out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/NumberText.h"
#include "engine/core/World.h"
#include "game/enemies/ai/VigilAIRagdollData.h"
#include "game/framework/GameManager.h"
#include "game/player/InputT2.h"
#include "tests/game/enemies/ai/AICreatures.h"

using aitest::Creature;
using engine::Vec3;
using State = VigilAI::State;

namespace {

// A creature at the origin of a square floor, with a hip bone when asked.
class VigilAIHitAndDeathTest : public aitest::AIOnAFloorTest {
protected:
    // Both pointers are borrowed: hips belongs to the bone and deaths to the creature's own
    // object, so neither may be read once a test has let the body be destroyed.
    struct Ragdolled {
        Creature c;
        engine::Rigidbody* hips = nullptr;
        aitest::EventRecorder* deaths = nullptr;  // heard on the death event
    };

    // Started, with a hip bone that floats (no gravity) so that only the push moves it.
    Ragdolled ragdolled(const std::function<void(VigilAI&)>& setup = {}) {
        // The setup callback runs after the links are made and before the first frame, so a test
        // can override any field and the creature still starts with the final values. Links that
        // should vanish from a creature already started are taken away after this returns.
        Ragdolled r;
        r.c = creature({});
        r.c.ai->useRagdoll = true;
        r.hips = &aitest::boneOf(r.c, "hips", {0, 1, 0});
        r.hips->useGravity = false;
        r.c.ai->hipBone = &r.hips->transform();
        r.deaths = &r.c.object->addComponent<aitest::EventRecorder>();
        r.c.ai->deathEvent = {{r.deaths, "Heard"}};
        if (setup) setup(*r.c.ai);
        frames(1);
        return r;
    }

    // The rig the death push reads the weapon's hit force from, through its game data.
    static void playerWithHitForce(float hitForce) {
        // The rig stays inactive until inputT2 is linked, so activating it never exposes
        // half-built data. Both components are disabled because they serve here only as holders of
        // the hit force.
        engine::SceneObject& rig = engine::createObject("Rig");
        rig.setActive(false);
        rig.setTag("Player");
        InputT2& input = rig.addComponent<InputT2>();
        input.setEnabled(false);
        input.hitForce = hitForce;
        GameManager& data = rig.addComponent<GameManager>();
        data.setEnabled(false);
        data.inputT2 = &input;
        rig.setActive(true);
    }

    // Frames enough for a fixed step, which hands the bones to the simulation.
    static void aStep() { frames(2); }
};

}  // namespace

// Each hit is judged by the state it leaves behind: State::hit counts as a reaction, anything else
// as a hit that was ignored.
TEST_F(VigilAIHitAndDeathTest, TheHitCooldownLetsThreeHitsReactUntilFiveSecondsPassAfterTheLastThatDid) {
    struct Case {
        const char* what;
        std::vector<float> gaps;  // seconds before each hit
        int reactions;
    };
    // In the second row the hits fall at 0, 4.5, 9 and 13.5 s. Counted from the first reaction,
    // five seconds would be over by 9 s and all four would react; counted from the latest, the
    // fourth is refused. In the last row the hit at 4 s is ignored, and the one at 7.1 s reacts
    // because the last reaction was at 2 s, although the ignored hit is only 3.1 s old.
    const Case cases[] = {
        {"four hits a second apart", {0, 1, 1, 1}, 3},
        {"four hits 4.5 s apart: each reaction starts the five seconds again", {0, 4.5f, 4.5f, 4.5f}, 3},
        {"a fourth hit after five quiet seconds", {0, 1, 1, 5.1f}, 4},
        {"an ignored hit does not start them again", {0, 1, 1, 2, 3.1f}, 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fresh();
        Creature c = creature({});
        c.ai->useHitCooldown = true;
        frames(1);
        int reactions = 0;
        for (const float gap : k.gaps) {
            // The cast drops the fraction: 5.1 s becomes 326 frames, still beyond the 320 that
            // make five seconds.
            frames(static_cast<int>(gap * 64.0f));
            // Without this reset a creature still in the hit state from the previous round would
            // be counted as reacting again.
            c.ai->SetState(State::normal);
            c.ai->Hit();
            reactions += c.ai->state == State::hit ? 1 : 0;
        }
        EXPECT_EQ(reactions, k.reactions);
    }
}

TEST_F(VigilAIHitAndDeathTest, ADeathFiresItsEventOnceAndLeavesTheBodyOrRemovesItLater) {
    for (const bool destroyOnDeath : {false, true}) {
        SCOPED_TRACE(destroyOnDeath ? "removed" : "left");
        fresh();
        Ragdolled r = ragdolled([destroyOnDeath](VigilAI& ai) { ai.destroyOnDeath = destroyOnDeath; });
        // The reference turns false once the object is destroyed, which lets the checks below ask
        // whether the body still exists without touching it.
        const engine::Ref<engine::SceneObject> body = r.c.object;
        // As health does over the dying second: switched on again and killed again, every frame.
        for (int frame = 0; frame < 64; ++frame) {
            // Calling Death() 64 times on a creature that is switched on again each time shows
            // that a repeat neither fires the event again nor starts the removal delay again.
            r.c.ai->setEnabled(true);
            r.c.ai->Death();
            if (frame == 0) {
                EXPECT_EQ(r.c.ai->enabled(), destroyOnDeath) << "without removal it switches itself off";
            }
            frames(1);
        }
        EXPECT_EQ(r.deaths->heard, 1);
        EXPECT_EQ(r.c.ai->state, State::death);
        // Together with the 64 frames above this makes 318 since the first death, just short of
        // the 320 in five seconds; the next four reach 322. Had the last repeated death restarted
        // the delay, the body would still be there at that point.
        frames(4 * 64 - 2);
        ASSERT_TRUE(body) << "not before timeBeforeDestroy";
        frames(4);
        EXPECT_EQ(static_cast<bool>(body), !destroyOnDeath);
    }
}

// The expected impulse is deathRagdollForce, turned by the creature's yaw, times the hit force,
// times two. It is read back as the velocity of the hips, which is the impulse divided by their
// mass.
TEST_F(VigilAIHitAndDeathTest, TheDeathPushIsTheLocalForceTurnedIntoTheWorldTimesTwiceTheWeaponsHitForce) {
    enum class Hip { Body, None, NoBody };
    struct Case {
        const char* what;
        float hitForce;
        float yaw;
        bool naturalVelocity;
        Hip hip;
        Vec3 impulse;
        const char* logged;  // the impulse as logged (not checked when empty); none without a push
    };
    // For the first row (0, 1, -3) * 1 * 2 gives (0, 2, -6). At a yaw of 90 degrees the backward
    // part points along -x, giving (-6, 2, 0). With a force of 0 the log shows "-0" for z, because
    // -3 times 0 is a negative zero in floating point.
    const Case cases[] = {
        {"the pistol's force", 1.0f, 0.0f, false, Hip::Body, {0, 2, -6}, "(0, 2, -6)"},
        {"twice the force, twice the push", 2.0f, 0.0f, false, Hip::Body, {0, 4, -12}, "(0, 4, -12)"},
        {"no force, no push", 0.0f, 0.0f, false, Hip::Body, {}, "(0, 0, -0)"},
        {"turned right, backwards is to the left", 1.0f, 90.0f, false, Hip::Body, {-6, 2, 0}, ""},
        {"with its own momentum", 1.0f, 0.0f, true, Hip::Body, {}, nullptr},
        {"without a hip bone", 1.0f, 0.0f, false, Hip::None, {}, nullptr},
        {"with a hip bone without a body", 1.0f, 0.0f, false, Hip::NoBody, {}, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fresh();
        playerWithHitForce(k.hitForce);
        Ragdolled r = ragdolled([&k](VigilAI& ai) {
            ai.deathRagdollForce = {0, 1, -3};
            ai.useNaturalVelocity = k.naturalVelocity;
            ai.transform().setEulerAngles({0, k.yaw, 0});
        });
        // The link is dropped only after the creature has started, so the death itself has to cope
        // with its absence. The NoBody case points the link at the creature's root, which serves
        // as a bone without a rigid body.
        if (k.hip == Hip::None) r.c.ai->hipBone.reset();
        if (k.hip == Hip::NoBody) r.c.ai->hipBone = &r.c.object->transform();
        r.c.ai->Death();
        // The push shows up as velocity only after a physics step, so reading the hips straight
        // after Death() would be too early.
        aStep();
        EXPECT_FALSE(r.hips->isKinematic) << "the ragdoll falls in every case";
        EXPECT_TRUE(engine::near(r.hips->velocity(), k.impulse / r.hips->mass, 1e-4f))
            << r.hips->velocity().x << " " << r.hips->velocity().y << " " << r.hips->velocity().z;
        if (k.logged) {
            EXPECT_EQ(engine::log().count("增加的力force：" + engine::numberText(k.hitForce)), 1u);
            EXPECT_EQ(engine::log().count("增加的力dir * force * 2："), 1u);
            if (*k.logged) {
                EXPECT_TRUE(engine::log().contains(std::string("增加的力dir * force * 2：") + k.logged));
            }
        } else {
            // This prefix is common to both messages checked above, so its absence shows that
            // neither was written.
            EXPECT_FALSE(engine::log().contains("增加的力"));
        }
    }
}

// Each case removes one link and expects one log line naming it, while the remaining steps of the
// death still happen: the state, the event, the falling bones, the cleared knock-out register and
// the scheduled removal.
TEST_F(VigilAIHitAndDeathTest, AMissingLinkEndsOnlyTheStepOfTheDeathThatNeedsIt) {
    struct Case {
        const char* what;
        std::function<void(VigilAI&)> takeAway;
        const char* logged;
    };
    const Case cases[] = {
        {"no player", [](VigilAI&) { engine::destroy(*engine::findObjectWithTag("Player")); },
         "VigilAI.the \"Player\" object is missing"},
        {"a player without game data",
         [](VigilAI&) { engine::destroy(*engine::findObjectWithTag("Player")->getComponent<GameManager>()); },
         "VigilAI.the player's GameManager is missing"},
        {"game data without the player controller",
         [](VigilAI&) { engine::findObjectWithTag("Player")->getComponent<GameManager>()->inputT2.reset(); },
         "VigilAI.GameManager.inputT2 is missing"},
        {"no capsule", [](VigilAI& ai) { ai.capsuleCollider.reset(); }, "VigilAI.capsuleCollider is missing"},
        {"no animation controller", [](VigilAI& ai) { ai.anim.reset(); }, "VigilAI.anim is missing"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fresh();
        playerWithHitForce(1.0f);
        Ragdolled r = ragdolled([](VigilAI& ai) { ai.destroyOnDeath = true; });
        k.takeAway(*r.c.ai);
        // Gives the removal a frame to take effect, so that Death() no longer finds the destroyed
        // player or component.
        frames(1);
        // Set to something other than zero so that the 0 expected below proves the death cleared
        // it.
        r.c.ai->hitProps.knockOutRegister = 2;
        r.c.ai->Death();
        EXPECT_EQ(engine::log().count(k.logged), 1u);
        EXPECT_EQ(r.c.ai->state, State::death);
        EXPECT_EQ(r.deaths->heard, 1);
        EXPECT_FALSE(r.hips->isKinematic) << "the bones still fall";
        EXPECT_EQ(r.c.ai->hitProps.knockOutRegister, 0);
        EXPECT_TRUE(r.c.ai->hasPendingCall("DestroyMe"));
    }
}

// The delay of 0.5 s is 32 frames. After 16 the creature is in the death state but its bones are
// still held and no event has fired; after 48 it has either fallen or, if ChangeState() took it
// out of death in time, stayed whole and enabled.
TEST_F(VigilAIHitAndDeathTest, ADeathDollFallsIntoItsRagdollLaterUnlessRevivedFirst) {
    for (const bool revived : {false, true}) {
        SCOPED_TRACE(revived ? "revived before it falls" : "left to fall");
        fresh();
        playerWithHitForce(1.0f);
        Ragdolled r = ragdolled();
        r.c.ai->deathAnim = "Death";
        r.c.ai->DeathDoll(0.5f);
        EXPECT_EQ(r.c.ai->state, State::death);
        EXPECT_EQ(playing(*r.c.animator), "Death");
        frames(16);
        EXPECT_TRUE(r.hips->isKinematic);
        EXPECT_EQ(r.deaths->heard, 0);
        if (revived) r.c.ai->ChangeState("alert");
        frames(32);
        EXPECT_EQ(r.c.ai->state, revived ? State::alert : State::death);
        EXPECT_EQ(r.hips->isKinematic, revived);
        EXPECT_EQ(r.deaths->heard, revived ? 0 : 1);
        EXPECT_EQ(r.c.ai->enabled(), revived);
    }
}

TEST_F(VigilAIHitAndDeathTest, ADeathPlaysTheDeathAnimationOnlyWithoutARagdollAndUnlessKnockedOut) {
    struct Case {
        const char* what;
        bool useRagdoll;
        bool knockedOut;
        bool deathAnimation;
    };
    const Case cases[] = {
        {"without a ragdoll", false, false, true},
        {"knocked out, without a ragdoll", false, true, false},
        {"with a ragdoll", true, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fresh();
        playerWithHitForce(1.0f);
        Ragdolled r = ragdolled([&k](VigilAI& ai) {
            ai.useRagdoll = k.useRagdoll;
            ai.deathAnim = "Death";
        });
        if (k.knockedOut) r.c.ai->KnockOut();
        r.c.ai->Death();
        // The enabled check comes first because a ragdoll death switches the animator off, and
        // then there is no playing state worth asking for.
        EXPECT_EQ(r.c.animator->enabled() && playing(*r.c.animator) == "Death", k.deathAnimation);
        EXPECT_EQ(r.c.animator->enabled(), !k.useRagdoll);
    }
}

// Follows two bones through a full cycle: gathered at the start, released, restored to their
// authored pose, released again and finally left lying.
TEST_F(VigilAIHitAndDeathTest, TheRagdollTakesTheBonesAsAuthoredAndGivesThemBack) {
    Creature c = creature({});
    c.ai->useRagdoll = true;
    engine::Rigidbody& hips = aitest::boneOf(c, "hips", {0, 1, 0});
    // Authored differently from the hips, as dynamic and not a trigger, so that restoring has to
    // use each bone's own recorded values and cannot apply one setting to both.
    engine::Rigidbody& arm = aitest::boneOf(c, "arm", {0.5f, 1.2f, 0}, false, false);
    arm.transform().setLocalEulerAngles({0, 0, 30});
    const engine::Quat armTurn = arm.transform().localRotation();
    // The bones are gathered and their original pose recorded during this frame, so the arm's
    // rotation has to be set before it.
    frames(1);
    ASSERT_EQ(c.ai->GetRagdollColliders().size(), 2u);
    EXPECT_EQ(c.ai->GetRagdollTransforms(), (std::vector<engine::Transform*>{&hips.transform(), &arm.transform()}));
    const auto* armData = arm.object().getComponent<VigilAISpace::VigilAIRagdollData>();
    ASSERT_NE(armData, nullptr);
    EXPECT_TRUE(engine::near(armData->originalPos, {0.5f, 1.2f, 0}));
    EXPECT_EQ(armData->originalRot, armTurn);
    EXPECT_FALSE(armData->originalIsTrigger);
    EXPECT_TRUE(hips.object().getComponent<VigilAISpace::VigilAIRagdollData>()->originalIsTrigger);
    frames(32);
    EXPECT_TRUE(hips.isKinematic && arm.isKinematic) << "held while the creature lives, also one authored dynamic";
    EXPECT_TRUE(engine::near(hips.transform().localPosition(), {0, 1, 0}));

    c.ai->EnableRagdoll();
    EXPECT_FALSE(c.object->getComponent<engine::CapsuleCollider>()->enabled());
    EXPECT_FALSE(c.animator->enabled());
    frames(32);
    for (const engine::Rigidbody* bone : {&hips, &arm}) {
        EXPECT_FALSE(bone->isKinematic);
        // The hips were authored as a trigger, so this shows that falling makes a bone solid
        // whatever it was before.
        EXPECT_FALSE(bone->getComponent<engine::BoxCollider>()->isTrigger);
        EXPECT_LT(bone->transform().localPosition().y, 0.9f) << "fallen";
    }

    // With true the bones return to their recorded local position and rotation. The call with
    // false further down makes the bones stop moving but keeps the fallen pose.
    c.ai->DisableRagdoll(true);
    frames(32);
    EXPECT_TRUE(c.object->getComponent<engine::CapsuleCollider>()->enabled());
    EXPECT_TRUE(c.animator->enabled());
    EXPECT_TRUE(hips.isKinematic && arm.isKinematic);
    EXPECT_TRUE(hips.getComponent<engine::BoxCollider>()->isTrigger) << "a trigger again, as authored";
    EXPECT_FALSE(arm.getComponent<engine::BoxCollider>()->isTrigger);
    EXPECT_TRUE(engine::near(arm.transform().localPosition(), {0.5f, 1.2f, 0}));
    EXPECT_EQ(arm.transform().localRotation(), armTurn);

    c.ai->EnableRagdoll();
    frames(32);
    const Vec3 fallen = hips.transform().localPosition();
    c.ai->DisableRagdoll(false);
    frames(8);
    EXPECT_TRUE(engine::near(hips.transform().localPosition(), fallen, 1e-3f)) << "left where it fell";

    // A copy gathers its own bones, not the original's.
    const engine::SceneObject& copy = engine::instantiate(*c.object);
    frames(1);
    const VigilAI& copied = *copy.getComponent<VigilAI>();
    ASSERT_EQ(copied.GetRagdollColliders().size(), 2u);
    for (const engine::Ref<engine::Collider>& bone : copied.GetRagdollColliders()) {
        EXPECT_TRUE(bone->transform().isChildOf(copy.transform()));
    }
}

TEST_F(VigilAIHitAndDeathTest, ADyingCreatureCallsTheCalmCreaturesAroundWithoutATargetAtMostFiveColliders) {
    struct Case {
        const char* what;
        bool callOthers;
        bool attacker;
    };
    const Case cases[] = {
        {"not calling", false, true},
        {"after the attacker", true, true},
        {"to where it died, without an attacker", true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fresh();
        constexpr int kEnemyLayer = 10;
        Creature dying = creature({});
        dying.object->setLayer(kEnemyLayer);
        // The field is a bit mask, not a layer number: layer 10 is bit 10, so the call reaches
        // only colliders on that layer.
        dying.ai->agentLayersToDeathCall = 1 << kEnemyLayer;
        // In the order they are found: calm, attacking, taking cover, holding a target, and two more
        // calm ones beyond the five colliders (the dying one's own is the first).
        std::vector<Creature> others;
        for (int i = 0; i < 6; ++i) {
            others.push_back(creature({.at = {-5.0f + 2.0f * static_cast<float>(i), 0, 4}}));
            others.back().object->setLayer(kEnemyLayer);
        }
        engine::SceneObject& attacker = engine::createObject("Attacker");
        attacker.transform().setPosition({6, 0, -6});
        frames(1);
        // No frame runs between these changes and the death, so the creatures are called in
        // exactly the states set here.
        others[1].ai->SetState(State::attack);
        others[2].ai->SetState(State::goingToCover);
        others[3].ai->enemyToAttack = &attacker;

        dying.ai->Death(k.callOthers, k.attacker ? &attacker : nullptr);
        const Vec3 sentTo = k.attacker ? attacker.transform().position() : dying.object->transform().position();
        // Only the first creature can change. The second and third keep the states they were
        // given, the fourth already holds a target, and the last two fall outside the limit: the
        // dying creature's own collider and the first four others use up all five.
        const State expected[] = {k.callOthers ? State::attack : State::normal, State::attack, State::goingToCover,
                                  State::normal, State::normal, State::normal};
        for (size_t i = 0; i < others.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(others[i].ai->state, expected[i]);
        }
        if (k.callOthers) {
            // The creature is sent to a place near the point, within 4 units, while enemyColPoint
            // keeps the point itself, hence the loose check here and the tight one below.
            EXPECT_LT(engine::distance(others[0].ai->checkEnemyPosition, sentTo), 4.0f);
            EXPECT_TRUE(engine::near(others[0].ai->enemyColPoint, sentTo));
        }
    }
}
