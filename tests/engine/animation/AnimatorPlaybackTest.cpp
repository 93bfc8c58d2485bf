/*
 * Checks how an animator advances its states and what it gives back: playback rate, rewinding,
 * layer weights, root motion, scripted states, the call record and copying. The tests run frames
 * of 1/64 s and compare the reported state; many expected times are exact binary fractions, which
 * is why EXPECT_EQ works on floats here. Root motion takes one of two paths: components are told
 * of it through onRootMotion, or, with applyRootMotion set, it moves the object and the callback
 * stays silent.
 */
#include <cmath>

#include "tests/engine/animation/AnimatorFixture.h"
#include "tests/support/MathExpect.h"

using namespace engine;
using animtest::AnimatorTest;

class AnimatorPlaybackTest : public AnimatorTest {};
using animtest::looping;
using animtest::once;
using animtest::oneLayer;
using animtest::when;

namespace {

// One set of rates and the state expected from them. Normalized time is 0.5 s times all four
// factors, with nothing below zero; the reported length and speed depend on the state's speed and
// multiplier alone.
struct RateCase {
    const char* label;
    float stateSpeed;
    float multiplier;
    float animatorSpeed;
    float timeScale;
    float normalizedTime;  // after 32 frames of a 1 s clip
    float length;
    float speed;
};

// With state speed 2 the 32 frames give 0.5 * 2 = 1.0 and a reported length of 1 / 2 = 0.5. At
// rate zero that division has no finite result, so the clip's own length 1.0 is expected. A
// negative multiplier counts as zero.
const RateCase kRateCases[] = {
    {"plain", 1.0f, 1.0f, 1.0f, 1.0f, 0.5f, 1.0f, 1.0f},
    {"state speed", 2.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.5f, 2.0f},
    {"multiplier", 2.0f, 0.5f, 1.0f, 1.0f, 0.5f, 1.0f, 1.0f},
    {"animator speed", 1.0f, 1.0f, 0.5f, 1.0f, 0.25f, 1.0f, 1.0f},
    {"time scale", 1.0f, 1.0f, 1.0f, 0.5f, 0.25f, 1.0f, 1.0f},
    {"stopped by the multiplier", 1.0f, 0.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f},
    {"never backwards", 1.0f, -1.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f},
};

// Records the root motion it is told about.
class Body : public Component {
public:
    static constexpr const char* kClassName = "AnimBody";
    void onRootMotion() override {
        ++calls;
        // Adds up the motion of each frame, since deltaPosition covers the current frame only.
        moved = moved + getComponent<Animator>()->deltaPosition();
    }
    int calls = 0;
    Vec3 moved;
};

// One pass covers 0.5 s at 2 m/s, so 1 m along the object's own +Z.
StateDescription walking(bool loop) {
    StateDescription state{.name = "Walk", .length = 0.5f, .loop = loop, .rootVelocity = {0, 0, 2}};
    return state;
}

}  // namespace

TEST_F(AnimatorPlaybackTest, NormalizedTimeKeepsGrowingPastOneWhetherTheStateLoopsOrNot) {
    Animator& looped = animatorWith(oneLayer({}, {looping("Run", 0.5f)}));
    Animator& single = animatorWith(oneLayer({}, {once("Shot", 0.5f)}));
    frames(80);  // 1.25 s
    // 1.25 / 0.5 = 2.5 passes. The state that plays once goes on counting too, so a value above 1
    // does not mean that a state loops.
    EXPECT_EQ(looped.currentState(0).normalizedTime, 2.5f);
    EXPECT_EQ(single.currentState(0).normalizedTime, 2.5f);
    EXPECT_EQ(looped.currentState(0).length, 0.5f);
}

TEST_F(AnimatorPlaybackTest, StateSpeedMultiplierAnimatorSpeedAndTimeScaleSetTheRate) {
    for (const RateCase& c : kRateCases) {
        SCOPED_TRACE(c.label);
        StateDescription state = looping("S");
        state.speed = c.stateSpeed;
        state.multiplierParameter = "rate";
        Animator& animator = animatorWith(oneLayer({{"rate", ParameterType::Float, 1.0}}, {state}));
        animator.setFloat("rate", c.multiplier);
        animator.speed = c.animatorSpeed;
        time().setScale(c.timeScale);
        frames(32);
        const PlayingState info = animator.currentState(0);
        EXPECT_EQ(info.normalizedTime, c.normalizedTime);
        EXPECT_EQ(info.length, c.length);
        EXPECT_EQ(info.speed, c.speed);
        destroy(animator.object());
        // The scale belongs to the engine's time and not to the animator, so destroying the object
        // does not undo it.
        time().setScale(1.0f);
        frames(1);
    }
}

TEST_F(AnimatorPlaybackTest, ANonFiniteOrNegativeSpeedStandsStillWithAWarning) {
    Animator& animator = animatorWith(oneLayer({{"rate", ParameterType::Float, 1.0}}, {looping("S")}));
    // The refused value leaves rate at its default of 1. The state names no multiplier parameter,
    // so the standstill comes from the animator's negative speed alone.
    animator.setFloat("rate", INFINITY);
    animator.speed = -2.0f;
    frames(4);
    EXPECT_EQ(animator.currentState(0).normalizedTime, 0.0f);
    EXPECT_EQ(animator.getFloat("rate"), 1.0f);
    EXPECT_TRUE(log().contains("refused a value that is not finite"));
    // The animator stands still for four frames but warns once.
    EXPECT_EQ(log().count("it stands still"), 1u);
}

TEST_F(AnimatorPlaybackTest, AnAnimatorThatIsOffStandsStillAndComesBackRewound) {
    struct Way {
        const char* label;
        void (*turn)(Animator&, bool on);
    };
    const Way ways[] = {
        {"component", [](Animator& a, bool on) { a.setEnabled(on); }},
        {"object", [](Animator& a, bool on) { a.object().setActive(on); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.label);
        Animator& animator = animatorWith(oneLayer({{"run", ParameterType::Bool}, {"level", ParameterType::Int, 3}},
                                                   {looping("Idle"), looping("Run")},
                                                   {when("Idle", "Run", {"run", ConditionTest::True})}));
        animator.setBool("run", true);
        animator.setInt("level", 9);
        frames(10);
        ASSERT_TRUE(animator.currentState(0).isName("Run"));
        way.turn(animator, false);
        frames(10);
        // The first of the ten frames took the transition and put Run at 0, and the other nine
        // advanced it. The ten frames spent switched off add nothing.
        EXPECT_EQ(animator.currentState(0).normalizedTime, 9.0f / 64.0f);
        way.turn(animator, true);
        // Switching on rewinds at once, before a frame runs. The parameters go back to their
        // defaults too; if run stayed true, the next frame would lead straight to Run again.
        EXPECT_TRUE(animator.currentState(0).isName("Idle"));
        EXPECT_EQ(animator.currentState(0).normalizedTime, 0.0f);
        EXPECT_FALSE(animator.getBool("run"));
        EXPECT_EQ(animator.getInt("level"), 3);
        destroy(animator.object());
        frames(1);
    }
}

TEST_F(AnimatorPlaybackTest, LayersPlayApartAndTheirWeightsScaleWhatTheyGive) {
    StateDescription wave = looping("Wave");
    wave.rootVelocity = {0, 0, 1};
    ControllerDescription description = oneLayer({}, {looping("Idle")});
    description.layers.push_back({.name = "Upper", .weight = 0.5f, .defaultState = "Wave", .states = {wave}});
    Animator& animator = animatorWith(description);
    Body& body = animator.object().addComponent<Body>();
    EXPECT_EQ(animator.layerCount(), 2);
    EXPECT_EQ(animator.layerWeight(1), 0.5f);
    frames(32);
    EXPECT_TRUE(animator.currentState(0).isName("Idle"));
    EXPECT_TRUE(animator.currentState(1).isName("Wave"));
    // 0.5 s at 1 m/s, scaled by the weight 0.5, gives 0.25 m.
    EXPECT_TRUE(near(body.moved, Vec3{0, 0, 0.25f}, 1e-6f));

    // A weight above 1 is clamped to 1, while NaN is refused and the old weight stays. At weight 0
    // the next 32 frames add nothing to the distance.
    animator.setLayerWeight(1, 3.0f);
    EXPECT_EQ(animator.layerWeight(1), 1.0f);
    animator.setLayerWeight(1, std::nanf(""));
    EXPECT_EQ(animator.layerWeight(1), 1.0f);
    animator.setLayerWeight(1, 0.0f);
    frames(32);
    EXPECT_TRUE(near(body.moved, Vec3{0, 0, 0.25f}, 1e-6f));
}

TEST_F(AnimatorPlaybackTest, ALayerAtWeightZeroFiresNoEvents) {
    StateDescription tick = looping("Tick", 0.25f);
    tick.events = {{0.5f, "Nobody"}};
    ControllerDescription description = oneLayer({}, {looping("Idle")});
    description.layers.push_back({.name = "Upper", .weight = 0.0f, .defaultState = "Tick", .states = {tick}});
    Animator& animator = animatorWith(description);
    frames(64);
    // The warning for an unanswered event serves as the probe: 64 frames are time for four passes,
    // so a fired event would show by now. Once the weight is 1, 16 frames are a full pass of 0.25
    // s and have to cross 0.5.
    EXPECT_FALSE(log().contains("animation event \"Nobody\""));
    animator.setLayerWeight(1, 1.0f);
    frames(16);
    EXPECT_TRUE(log().contains("animation event \"Nobody\""));
}

TEST_F(AnimatorPlaybackTest, RootMotionIsReportedInWorldSpaceAndLeftToTheGame) {
    StateDescription turning = walking(true);
    turning.rootAngularVelocity = 90.0f;
    Animator& animator = animatorWith(oneLayer({}, {turning}));
    animator.transform().setEulerAngles({0, 90, 0});
    Body& body = animator.object().addComponent<Body>();
    frames(1);
    EXPECT_EQ(body.calls, 1);
    // The yaw of 90 degrees turns the state's +Z into world +X, and one frame at 2 m/s is 2/64 m.
    // The object itself stays at the origin, because the motion is only reported.
    EXPECT_TRUE(near(animator.deltaPosition(), Vec3{2.0f / 64.0f, 0, 0}, 1e-6f));
    EXPECT_TRUE(near(animator.deltaRotation(), Quat::fromAxisAngle(Vec3::up(), 90.0f / 64.0f), 1e-6f));
    EXPECT_EQ(animator.transform().position(), Vec3::zero());
    frames(9);
    EXPECT_EQ(body.calls, 10);
}

TEST_F(AnimatorPlaybackTest, AppliedRootMotionMovesTheObjectAndCallsNoOne) {
    struct Case {
        const char* label;
        bool loop;
        Vec3 after;  // one second of walking at 2 m/s along +X
    };
    // After its single pass of 0.5 s a state gives no more motion, although its normalized time
    // keeps growing, hence 1 m instead of 2.
    const Case cases[] = {{"looping", true, {2, 0, 0}}, {"held at the end of its one pass", false, {1, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Animator& animator = animatorWith(oneLayer({}, {walking(c.loop)}));
        animator.applyRootMotion = true;
        animator.transform().setEulerAngles({0, 90, 0});
        Body& body = animator.object().addComponent<Body>();
        frames(64);
        EXPECT_TRUE(near(animator.transform().position(), c.after, 1e-5f));
        EXPECT_EQ(body.calls, 0);
        destroy(animator.object());
        frames(1);
    }
}

TEST_F(AnimatorPlaybackTest, AppliedRootMotionTurnsTheObject) {
    StateDescription spin{.name = "Spin", .loop = true, .rootAngularVelocity = 90.0f};
    Animator& animator = animatorWith(oneLayer({}, {spin}));
    animator.applyRootMotion = true;
    frames(64);
    // 64 turns of 90/64 degrees add up to a quarter turn; the tolerance leaves room for the
    // rounding of each step.
    EXPECT_TRUE(near(animator.transform().rotation(), Quat::fromEuler(0, 90, 0), 1e-5f));
}

TEST_F(AnimatorPlaybackTest, AScriptedStateStandsUntilTheLayerNextChangesState) {
    Animator& animator = animatorWith(oneLayer({{"go", ParameterType::Trigger}}, {looping("Idle"), looping("Run")},
                                               {when("Idle", "Run", {"go", ConditionTest::Set})}));
    // Attack need not exist in the controller, and its time stays at the given 0.4 while frames
    // run. The layer's transitions are still tested from Idle beneath it, which is how the trigger
    // leads to Run.
    animator.setScriptedState(0, "Attack", 0.4f, 0.8f);
    frames(5);
    PlayingState info = animator.currentState(0);
    EXPECT_TRUE(info.isName("Attack"));
    EXPECT_EQ(info.normalizedTime, 0.4f);
    EXPECT_EQ(info.length, 0.8f);
    animator.setTrigger("go");
    frames(1);
    EXPECT_TRUE(animator.currentState(0).isName("Run"));

    animator.setScriptedState(0, "Block", 0.0f);
    // play replaces the scripted state at once, with no frame in between.
    animator.play("Idle");
    EXPECT_TRUE(animator.currentState(0).isName("Idle"));
}

TEST_F(AnimatorPlaybackTest, AScriptedStateNeedsNoController) {
    Animator& animator = createObject("Dummy").addComponent<Animator>();
    // There is no controller whose layers could be counted, yet layer 2 is accepted and 32 is
    // refused, so the index has a bound of its own.
    animator.setScriptedState(2, "Reload", 0.5f);
    EXPECT_TRUE(animator.currentState(2).isName("Reload"));
    animator.setScriptedState(32, "Nope", 0.0f);
    EXPECT_TRUE(log().contains("refused a scripted state on layer 32"));
}

TEST_F(AnimatorPlaybackTest, TheRecordKeepsEveryParameterCallSinceItWasCleared) {
    Animator& animator = animatorWith(oneLayer({{"n", ParameterType::Int},
                                                {"x", ParameterType::Float},
                                                {"b", ParameterType::Bool},
                                                {"t", ParameterType::Trigger}},
                                               {looping("Idle")}));
    animator.setInt("stale", 1);
    animator.clearRecord();
    animator.setInt("n", 3);
    animator.setFloat("x", 0.5f);
    animator.setBool("b", true);
    animator.setTrigger("t");
    animator.resetTrigger("t");
    // No parameter has this name, but the call is still recorded: the record holds what was asked
    // for, not what took effect.
    animator.setFloat("unknown", 1.25f);
    const std::vector<AnimatorCall> expected = {
        {AnimatorCallKind::SetInt, "n", "3"},      {AnimatorCallKind::SetFloat, "x", "0.5"},
        {AnimatorCallKind::SetBool, "b", "true"},  {AnimatorCallKind::SetTrigger, "t", ""},
        {AnimatorCallKind::ResetTrigger, "t", ""}, {AnimatorCallKind::SetFloat, "unknown", "1.25"},
    };
    EXPECT_EQ(animator.record(), expected);
    animator.clearRecord();
    EXPECT_TRUE(animator.record().empty());
}

TEST_F(AnimatorPlaybackTest, ACopyTakesTheSettingsAndStartsFromTheDefaultState) {
    Animator& original = animatorWith(oneLayer({{"run", ParameterType::Bool}}, {looping("Idle"), looping("Run")},
                                               {when("Idle", "Run", {"run", ConditionTest::True})}));
    original.speed = 0.5f;
    original.setBool("run", true);
    frames(8);
    Animator& copy = *instantiate(original.object()).getComponent<Animator>();
    EXPECT_EQ(copy.controller, original.controller);
    EXPECT_EQ(copy.speed, 0.5f);
    EXPECT_FALSE(copy.getBool("run"));
    EXPECT_TRUE(copy.record().empty());
    // At the copied speed of 0.5 two frames advance 2/64 * 0.5 = 1/64. The copy's run is back at
    // false, so it stays in Idle while the original has moved on to Run.
    frames(2);
    EXPECT_TRUE(copy.currentState(0).isName("Idle"));
    EXPECT_EQ(copy.currentState(0).normalizedTime, 1.0f / 64.0f);
}
