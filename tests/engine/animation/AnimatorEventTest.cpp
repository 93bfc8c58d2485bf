/*
 * Checks when animation events fire and whom they reach. The tests put components on an animator's
 * object, run frames and compare what the components noted with the calls expected; events that
 * nobody answers and handlers that throw are checked through the log. Components offer their
 * handlers by name in describe, and an event's name and kind of argument pick the overload. A
 * frame is 1/64 s, so in a state of one second an event at 0.25 is reached on frame 16.
 */
#include "engine/core/FieldCodec.h"
#include "tests/engine/animation/AnimatorFixture.h"

using namespace engine;
using animtest::AnimatorTest;

class AnimatorEventTest : public AnimatorTest {};
using animtest::looping;
using animtest::once;
using animtest::oneLayer;

namespace {

// Notes every event it is called with, with the kind of argument it arrived as.
class Listener : public Component {
public:
    static constexpr const char* kClassName = "AnimListener";
    static void describe(ClassBuilder& b) {
        b.method("Begin", &Listener::Begin);
        b.method("Step", &Listener::Step);
        b.method("Hit", &Listener::Hit);
        // Four overloads share the name Hit, so the text put into heard tells which kind of
        // argument was matched.
        b.method("Hit", &Listener::HitInt);
        b.method("Hit", &Listener::HitFloat);
        b.method("Hit", &Listener::HitText);
        b.method("End", &Listener::End);
    }
    void Begin() { heard.push_back("Begin"); }
    void Step(int foot) { heard.push_back("Step" + std::to_string(foot)); }
    void Hit() { heard.push_back("Hit"); }
    void HitInt(int v) { heard.push_back("Hit int " + std::to_string(v)); }
    void HitFloat(float v) { heard.push_back("Hit float " + numberText(v)); }
    void HitText(const std::string& v) { heard.push_back("Hit string " + v); }
    void End() { heard.push_back("End"); }

    std::vector<std::string> heard;
};

// Answers only the call without an argument.
class PlainListener : public Component {
public:
    static constexpr const char* kClassName = "AnimPlainListener";
    static void describe(ClassBuilder& b) { b.method("Hit", &PlainListener::Hit); }
    void Hit() { ++hits; }
    int hits = 0;
};

// Throws from its handler, so a test can see whether other components and later events still get
// their calls.
class Thrower : public Component {
public:
    static constexpr const char* kClassName = "AnimThrower";
    static void describe(ClassBuilder& b) { b.method("Begin", &Thrower::Begin); }
    void Begin() { throw Failure("boom"); }
};

// Notes the order of an event and the root-motion callback in one frame.
class Walker : public Component {
public:
    static constexpr const char* kClassName = "AnimWalker";
    static void describe(ClassBuilder& b) { b.method("Step", &Walker::Step); }
    void Step() { order.push_back("event"); }
    void onRootMotion() override { order.push_back("root motion"); }
    std::vector<std::string> order;
};

StateDescription walk() {
    StateDescription state = looping("Walk");
    state.events = {{0.75f, "Step", 2}, {0.0f, "Begin"}, {0.25f, "Step", 1}};  // out of order on purpose
    return state;
}

struct JumpCase {
    const char* label;
    float animatorSpeed;
    int frameCount;
    std::vector<std::string> heard;
};

const JumpCase kJumpCases[] = {
    {"the first frame fires the event at 0", 1.0f, 1, {"Begin"}},
    {"an event fires on the frame that reaches it", 1.0f, 16, {"Begin", "Step1"}},
    {"one pass and the start of the next", 1.0f, 64, {"Begin", "Step1", "Step2", "Begin"}},
    {"half a pass a frame", 32.0f, 3, {"Begin", "Step1", "Step2", "Begin", "Step1"}},
    {"two and a half passes in one frame",
     160.0f,
     1,
     {"Begin", "Step1", "Step2", "Begin", "Step1", "Step2", "Begin", "Step1"}},
};

}  // namespace

TEST_F(AnimatorEventTest, EventsFireOncePerPassInTimeOrderAlsoWhenAFrameJumpsOverThem) {
    for (const JumpCase& c : kJumpCases) {
        SCOPED_TRACE(c.label);
        Animator& animator = animatorWith(oneLayer({}, {walk()}));
        Listener& listener = animator.object().addComponent<Listener>();
        animator.speed = c.animatorSpeed;
        frames(c.frameCount);
        EXPECT_EQ(listener.heard, c.heard);
        // Removes this case's animator before the next case builds its own, so the cases do not
        // play side by side.
        destroy(animator.object());
        frames(1);
    }
}

TEST_F(AnimatorEventTest, AStateThatDoesNotLoopFiresItsEventsInItsOnePassOnly) {
    StateDescription shot = once("Shot", 0.5f);
    shot.events = {{1.0f, "End"}};
    Animator& animator = animatorWith(oneLayer({}, {shot}));
    Listener& listener = animator.object().addComponent<Listener>();
    // 128 frames are 2 s, four times the length of Shot, yet the event at 1.0, the very end of the
    // pass, is heard once.
    frames(128);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"End"});
}

TEST_F(AnimatorEventTest, EachArgumentKindReachesItsOverloadOnEveryComponentThatAnswers) {
    StateDescription strike = once("Strike");
    strike.events = {{0.125f, "Hit"}, {0.25f, "Hit", 7}, {0.375f, "Hit", 2.5f}, {0.5f, "Hit", std::string("left")}};
    Animator& animator = animatorWith(oneLayer({}, {strike}));
    Listener& listener = animator.object().addComponent<Listener>();
    PlainListener& plain = animator.object().addComponent<PlainListener>();
    // 32 frames are 0.5 s, just enough to reach the last event. PlainListener has no overload that
    // takes an argument but still counts 4, because an event with an argument falls back to the
    // plain call.
    frames(32);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"Hit", "Hit int 7", "Hit float 2.5", "Hit string left"}));
    EXPECT_EQ(plain.hits, 4);
}

TEST_F(AnimatorEventTest, AnEventNoComponentAnswersIsReportedOncePerControllerAndName) {
    StateDescription idle = looping("Idle", 0.25f);
    idle.events = {{0.5f, "Nobody"}};
    animatorWith(oneLayer({}, {idle}), "First");
    animatorWith(oneLayer({}, {idle}), "Second");
    // One second is four passes of 0.25 s, so the two animators meet the event eight times in all,
    // while the log gets one message per controller.
    frames(64);
    EXPECT_EQ(log().count("animation event \"Nobody\""), 2u);
    EXPECT_TRUE(log().contains("controller \"First\""));
    EXPECT_TRUE(log().contains("controller \"Second\""));
}

TEST_F(AnimatorEventTest, DuringACrossFadeTheEventsOfBothStatesFire) {
    StateDescription left = looping("Left");
    left.events = {{0.5f, "Step", 0}};
    StateDescription coming = looping("Coming");
    coming.events = {{0.0625f, "Step", 1}};
    Animator& animator = animatorWith(oneLayer({}, {left, coming}));
    Listener& listener = animator.object().addComponent<Listener>();
    frames(16);
    // The fade lasts 32 frames. Four of them bring Coming to 4/64 = 0.0625, where its event sits;
    // Left plays on from 0.25 and meets its own event at 0.5 after 16, halfway through the fade.
    animator.crossFade("Coming", 0.5f);
    frames(4);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"Step1"});
    frames(12);  // Left reaches 0.5 while it is being left
    EXPECT_TRUE(animator.isInTransition(0));
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"Step1", "Step0"}));
}

TEST_F(AnimatorEventTest, AnEventThatThrowsEndsOnlyItsOwnCall) {
    Animator& animator = animatorWith(oneLayer({}, {walk()}));
    // Begin now has two receivers. The one that throws must neither keep the listener from hearing
    // Begin nor stop Step1 on frame 16.
    animator.object().addComponent<Thrower>();
    Listener& listener = animator.object().addComponent<Listener>();
    frames(16);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"Begin", "Step1"}));
    EXPECT_TRUE(log().contains("boom"));
}

TEST_F(AnimatorEventTest, EventsFireBeforeTheRootMotionCallbackOfTheirFrame) {
    StateDescription striding{.name = "Stride", .length = 0.5f, .loop = true, .rootVelocity = {0, 0, 2}};
    // With a length of 0.5 s the first frame advances the state by 1/32 = 0.031, past 0.01, so the
    // event and the root motion fall in the same frame.
    striding.events = {{0.01f, "Step"}};
    Animator& animator = animatorWith(oneLayer({}, {striding}));
    Walker& walker = animator.object().addComponent<Walker>();
    frames(1);
    EXPECT_EQ(walker.order, (std::vector<std::string>{"event", "root motion"}));
}
