/*
 * Checks how a layer gets from one state to another: by conditions and triggers, exit times,
 * any-state transitions, cross-fades, and direct calls to play and crossFade. Parameters set
 * between frames are judged when the next frame of 1/64 s runs, and a transition that fires there
 * starts its target at 0 without advancing it in that frame. A state started by a crossFade call,
 * in contrast, already advances in the next frame. The expected times therefore differ by one
 * frame between the two ways.
 */
#include <cmath>

#include "tests/engine/animation/AnimatorFixture.h"

using namespace engine;
using animtest::AnimatorTest;

class AnimatorTransitionTest : public AnimatorTest {};
using animtest::looping;
using animtest::once;
using animtest::oneLayer;
using animtest::when;

namespace {

// The default value must not satisfy the condition, since the test first checks that the layer
// stays in A; only setTo may bring the transition about.
struct ConditionCase {
    const char* label;
    ParameterType type;
    double defaultValue;
    ConditionTest test;
    double threshold;
    double setTo;  // a trigger is set, or set and reset for 0
    bool takesTransition;
};

// 0.1 reaches the parameter as a float, which is not the same number as the double 0.1, so the
// case "float equals a decimal" passes only if the comparison allows for that. The cases that set
// the threshold itself show that Greater and Less are strict.
const ConditionCase kConditionCases[] = {
    {"int greater, above", ParameterType::Int, 2, ConditionTest::Greater, 2, 3, true},
    {"int greater, equal", ParameterType::Int, 0, ConditionTest::Greater, 2, 2, false},
    {"int less, below", ParameterType::Int, 2, ConditionTest::Less, 2, 1, true},
    {"int less, equal", ParameterType::Int, 5, ConditionTest::Less, 2, 2, false},
    {"int equals", ParameterType::Int, 0, ConditionTest::Equals, 5, 5, true},
    {"int equals, other", ParameterType::Int, 0, ConditionTest::Equals, 5, 4, false},
    {"int not equal", ParameterType::Int, 2, ConditionTest::NotEqual, 2, -7, true},
    {"int not equal, same", ParameterType::Int, 2, ConditionTest::NotEqual, 2, 2, false},
    {"float greater", ParameterType::Float, 0, ConditionTest::Greater, 0.5, 0.75, true},
    {"float greater, equal", ParameterType::Float, 0, ConditionTest::Greater, 0.5, 0.5, false},
    {"float less", ParameterType::Float, 1, ConditionTest::Less, 0.5, 0.25, true},
    {"float equals a decimal", ParameterType::Float, 0, ConditionTest::Equals, 0.1, 0.1, true},
    {"float not equal", ParameterType::Float, 0.5, ConditionTest::NotEqual, 0.5, 2, true},
    {"bool true", ParameterType::Bool, 0, ConditionTest::True, 0, 1, true},
    {"bool true, left false", ParameterType::Bool, 0, ConditionTest::True, 0, 0, false},
    {"bool false", ParameterType::Bool, 1, ConditionTest::False, 0, 0, true},
    {"trigger set", ParameterType::Trigger, 0, ConditionTest::Set, 0, 1, true},
    {"trigger set then reset", ParameterType::Trigger, 0, ConditionTest::Set, 0, 0, false},
};

void setParameter(Animator& animator, ParameterType type, double value) {
    switch (type) {
        case ParameterType::Int:
            animator.setInt("p", static_cast<int>(value));
            break;
        case ParameterType::Float:
            animator.setFloat("p", static_cast<float>(value));
            break;
        case ParameterType::Bool:
            animator.setBool("p", value != 0.0);
            break;
        case ParameterType::Trigger:
            animator.setTrigger("p");
            // Both calls happen before the next frame, so the condition does not get to see the
            // trigger set.
            if (value == 0.0) animator.resetTrigger("p");
            break;
    }
}

}  // namespace

TEST_F(AnimatorTransitionTest, EachKindOfConditionDecidesTheTransition) {
    for (const ConditionCase& c : kConditionCases) {
        SCOPED_TRACE(c.label);
        Animator& animator = animatorWith(oneLayer({{"p", c.type, c.defaultValue}}, {looping("A"), looping("B")},
                                                   {when("A", "B", {"p", c.test, c.threshold})}));
        frames(2);
        ASSERT_TRUE(animator.currentState(0).isName("A"));
        setParameter(animator, c.type, c.setTo);
        frames(1);
        EXPECT_EQ(animator.currentState(0).isName("B"), c.takesTransition);
        // A taken transition leaves B at 0 in the frame that fires it. Otherwise A has advanced by
        // the two earlier frames and this one, 3/64.
        EXPECT_EQ(animator.currentState(0).normalizedTime, c.takesTransition ? 0.0f : 3.0f / 64.0f);
    }
}

TEST_F(AnimatorTransitionTest, AFiredTransitionUsesUpItsTriggerAndAnUntestedTriggerStaysSet) {
    Animator& animator =
        animatorWith(oneLayer({{"go", ParameterType::Trigger}, {"spare", ParameterType::Trigger}},
                              {looping("A"), looping("B")}, {when("A", "B", {"go", ConditionTest::Set})}));
    animator.setTrigger("go");
    animator.setTrigger("spare");
    frames(1);
    EXPECT_TRUE(animator.currentState(0).isName("B"));
    EXPECT_FALSE(animator.getTrigger("go"));
    EXPECT_TRUE(animator.getTrigger("spare"));
}

TEST_F(AnimatorTransitionTest, AnExitTimeHoldsTheTransitionUntilTheStateReachesIt) {
    TransitionDescription onExit{.from = "A", .to = "B", .usesExitTime = true, .exitTime = 0.75f};
    Animator& animator = animatorWith(oneLayer({}, {once("A", 1.0f), looping("B")}, {onExit}));
    // 47/64 = 0.734 falls short of the exit time; the next frame meets it exactly, and that is
    // enough.
    frames(47);
    EXPECT_TRUE(animator.currentState(0).isName("A"));
    frames(1);  // 48/64 = 0.75
    EXPECT_TRUE(animator.currentState(0).isName("B"));
}

TEST_F(AnimatorTransitionTest, AnExitTimeAndAConditionMustBothHold) {
    TransitionDescription both{
        .from = "A", .to = "B", .conditions = {{"ready", ConditionTest::True}}, .usesExitTime = true, .exitTime = 0.5f};
    Animator& animator = animatorWith(oneLayer({{"ready", ParameterType::Bool}}, {looping("A"), looping("B")}, {both}));
    animator.setBool("ready", true);
    frames(31);
    EXPECT_TRUE(animator.currentState(0).isName("A"));
    frames(1);
    EXPECT_TRUE(animator.currentState(0).isName("B"));

    Animator& late = animatorWith(oneLayer({{"ready", ParameterType::Bool}}, {looping("A"), looping("B")}, {both}));
    // A is at 40/64 = 0.625, past the exit time, when ready turns true, and the next frame still
    // takes the transition. The exit time is a lower bound, not a moment that can be missed.
    frames(40);
    EXPECT_TRUE(late.currentState(0).isName("A"));
    late.setBool("ready", true);
    frames(1);
    EXPECT_TRUE(late.currentState(0).isName("B"));
}

TEST_F(AnimatorTransitionTest, AtMostOneTransitionPerLayerAndFrame) {
    Animator& animator = animatorWith(
        oneLayer({{"on", ParameterType::Bool}}, {looping("A"), looping("B"), looping("C")},
                 {when("A", "B", {"on", ConditionTest::True}), when("B", "C", {"on", ConditionTest::True})}));
    // on satisfies both transitions from the start, so without the limit the layer would run
    // through B to C in the first frame.
    animator.setBool("on", true);
    frames(1);
    EXPECT_TRUE(animator.currentState(0).isName("B"));
    frames(1);
    EXPECT_TRUE(animator.currentState(0).isName("C"));
}

TEST_F(AnimatorTransitionTest, AnyStateTransitionsComeFirstAndRestartOnlyWhenAllowed) {
    // from is left out because the transition can start from whichever state is current.
    TransitionDescription toHit{.to = "Hit", .conditions = {{"hit", ConditionTest::Set}}, .fromAnyState = true};
    TransitionDescription restart = toHit;
    restart.allowSelf = true;
    const std::vector<StateDescription> states = {looping("A"), looping("B"), looping("Hit")};
    const std::vector<ParameterDescription> parameters = {{"hit", ParameterType::Trigger}, {"b", ParameterType::Bool}};

    // toHit is listed last and A to B waits for the same trigger, so list order alone would choose
    // B. b stays false, which keeps A's own way to Hit shut; arriving in Hit therefore proves that
    // the any-state transition was taken.
    Animator& fixed = animatorWith(
        oneLayer(parameters, states,
                 {when("A", "Hit", {"b", ConditionTest::True}), when("A", "B", {"hit", ConditionTest::Set}), toHit}));
    Animator& restarting = animatorWith(oneLayer(parameters, states, {restart}));
    for (Animator* a : {&fixed, &restarting}) a->setTrigger("hit");
    frames(1);
    EXPECT_TRUE(fixed.currentState(0).isName("Hit"));  // not B: the any-state transition is tried first
    EXPECT_TRUE(restarting.currentState(0).isName("Hit"));

    frames(8);
    for (Animator* a : {&fixed, &restarting}) a->setTrigger("hit");
    frames(1);
    // Hit was entered at 0, and 8 frames plus this one make 9/64, so without allowSelf it simply
    // played on. With allowSelf it is back at 0 and the trigger is spent.
    EXPECT_EQ(fixed.currentState(0).normalizedTime, 9.0f / 64.0f);
    EXPECT_TRUE(fixed.getTrigger("hit"));  // no transition took it
    EXPECT_EQ(restarting.currentState(0).normalizedTime, 0.0f);
    EXPECT_FALSE(restarting.getTrigger("hit"));
}

TEST_F(AnimatorTransitionTest, DuringACrossFadeTheLeftStateIsCurrentUntilTheFadeEnds) {
    Animator& animator = animatorWith(oneLayer({}, {looping("A", 1.0f), looping("B", 0.5f)}));
    frames(4);
    // 0.25 s are 16 frames. Both states play during the fade, each by its own length: after one
    // frame A is at 5/64 and B, half as long, at 1/32.
    animator.crossFade("B", 0.25f);
    frames(1);
    EXPECT_TRUE(animator.isInTransition(0));
    EXPECT_TRUE(animator.currentState(0).isName("A"));
    EXPECT_EQ(animator.currentState(0).normalizedTime, 5.0f / 64.0f);
    EXPECT_TRUE(animator.nextState(0).isName("B"));
    EXPECT_EQ(animator.nextState(0).normalizedTime, 1.0f / 32.0f);
    frames(14);
    EXPECT_TRUE(animator.isInTransition(0));
    frames(1);  // 16 frames: 0.25 s
    EXPECT_FALSE(animator.isInTransition(0));
    EXPECT_TRUE(animator.currentState(0).isName("B"));
    // B keeps the time it gained while fading in: 0.25 s of a 0.5 s state is 0.5.
    EXPECT_EQ(animator.currentState(0).normalizedTime, 0.5f);
    EXPECT_TRUE(animator.nextState(0).isName(""));
}

TEST_F(AnimatorTransitionTest, ATransitionWithADurationCrossFadesForThatLong) {
    TransitionDescription fade = when("A", "B", {"go", ConditionTest::Set});
    // 0.125 s are 8 frames, counted after the frame that fires the transition, so the fade ends on
    // the ninth frame with B at 8/64.
    fade.duration = 0.125f;
    Animator& animator = animatorWith(oneLayer({{"go", ParameterType::Trigger}}, {looping("A"), looping("B")}, {fade}));
    animator.setTrigger("go");
    frames(1);
    EXPECT_TRUE(animator.isInTransition(0));
    EXPECT_EQ(animator.nextState(0).normalizedTime, 0.0f);
    frames(7);
    EXPECT_TRUE(animator.isInTransition(0));
    frames(1);
    EXPECT_FALSE(animator.isInTransition(0));
    EXPECT_TRUE(animator.currentState(0).isName("B"));
    EXPECT_EQ(animator.currentState(0).normalizedTime, 8.0f / 64.0f);
}

TEST_F(AnimatorTransitionTest, PlayJumpsAtOnceAndCrossFadeTakesAnOffset) {
    Animator& animator = animatorWith(oneLayer({}, {looping("A"), looping("B")}));
    animator.play("B", 0, 0.5f);
    EXPECT_TRUE(animator.currentState(0).isName("B"));
    EXPECT_EQ(animator.currentState(0).normalizedTime, 0.5f);
    EXPECT_FALSE(animator.isInTransition(0));
    // The last argument is the normalized time at which A starts, and it shows before a frame has
    // run. The layer is given as -1, and here the call reaches layer 0.
    animator.crossFade("A", 0.5f, -1, 0.25f);
    EXPECT_EQ(animator.nextState(0).normalizedTime, 0.25f);
}

TEST_F(AnimatorTransitionTest, UnknownNamesAndLayersAreRefusedWithAWarning) {
    Animator& animator = animatorWith(oneLayer({{"n", ParameterType::Int, 4}}, {looping("A"), looping("B")}));
    animator.setInt("missing", 1);
    animator.setFloat("n", 1.0f);  // n is an int
    animator.play("Nowhere");
    animator.crossFade("B", 0.1f, 3);
    // B exists, so it is the NaN duration that gets this call refused.
    animator.crossFade("B", std::nanf(""));
    // Asking for a layer that does not exist logs a warning and still returns a state.
    EXPECT_EQ(animator.currentState(5).name(), "");
    EXPECT_EQ(animator.getInt("n"), 4);
    // Both fades to B were refused, so the layer is still in its default state.
    EXPECT_TRUE(animator.currentState(0).isName("A"));
    EXPECT_TRUE(log().contains("no int parameter \"missing\""));
    EXPECT_TRUE(log().contains("no float parameter \"n\""));
    EXPECT_TRUE(log().contains("no state \"Nowhere\""));
    EXPECT_TRUE(log().contains("no layer 3"));
    EXPECT_TRUE(log().contains("no layer 5"));
    EXPECT_TRUE(log().contains("refused a cross-fade"));
}
