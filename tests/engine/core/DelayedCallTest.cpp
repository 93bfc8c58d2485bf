/*
 * Tests calls that a component asks for by method name, to be made after a delay or at an
 * interval. They are made inside frames, when scaled time reaches their due time, so each test
 * asks for calls, runs frames of 1/64 s and counts what arrived. The delays are multiples of 1/64
 * s to make the due frame exact. Calls belong to the component that asked for them: they outlast
 * its being disabled, and end when it is destroyed.
 */
#include "tests/support/EngineTest.h"

using namespace engine;
using testsupport::EngineTest;

class DelayedCallTest : public EngineTest {};

namespace {

class Caller : public Component {
public:
    static constexpr const char* kClassName = "Caller";
    // Makes the two methods known under the names that the tests pass to callLater and
    // callRepeating.
    static void describe(ClassBuilder& b) {
        b.method("Ping", &Caller::Ping);
        b.method("Fail", &Caller::Fail);
    }
    void Ping() {
        ++pings;
        // The time of the frame that makes the call, which can be later than the due time.
        pingTimes.push_back(time().sinceStart());
        testsupport::journal().push_back(object().name() + ":ping");
    }
    void Fail() { throw Failure("boom"); }
    int pings = 0;
    std::vector<float> pingTimes;
};

}  // namespace

// 0.25 s is 16 frames: nothing after 15, the call in the next one. The 30 frames after that show
// that it does not come again.
TEST_F(DelayedCallTest, ADelayedCallFiresOnceAtTheFirstFrameThatReachesItsDelay) {
    Caller& c = createObject("c").addComponent<Caller>();
    c.callLater("Ping", 0.25f);
    frames(15);
    EXPECT_EQ(c.pings, 0);
    frames(1);
    EXPECT_EQ(c.pings, 1);
    frames(30);
    EXPECT_EQ(c.pings, 1);
    EXPECT_FALSE(c.hasPendingCall("Ping"));
}

// A delay of 0 means the next frame, so the first call is seen at 1/64 s. The interval counts from
// the due time 0 and not from that frame, so the next calls come at 0.25 and 0.5 and the small
// lateness is not carried along. The 33 frames end just past 0.5 s.
TEST_F(DelayedCallTest, RepeatingCallsFireAtTheirIntervalAndCancel) {
    Caller& c = createObject("c").addComponent<Caller>();
    c.callRepeating("Ping", 0.0f, 0.25f);
    frames(1);
    EXPECT_EQ(c.pings, 1);
    frames(32);
    EXPECT_EQ(c.pingTimes, (std::vector<float>{1.0f / 64, 0.25f, 0.5f}));
    c.cancelCalls("Ping");
    frames(64);
    EXPECT_EQ(c.pings, 3);
}

// 100 frames at scale 0 bring the call no nearer. At scale 1 it still needs its full 0.0625 s,
// which is 4 frames.
TEST_F(DelayedCallTest, ScaledTimeFreezesDelayedCalls) {
    Caller& c = createObject("c").addComponent<Caller>();
    c.callLater("Ping", 0.0625f);
    time().setScale(0.0f);
    frames(100);
    EXPECT_EQ(c.pings, 0);
    time().setScale(1.0f);
    frames(4);
    EXPECT_EQ(c.pings, 1);
}

TEST_F(DelayedCallTest, SeveralPendingCallsOfOneNameCoexistAndCancelTogether) {
    Caller& c = createObject("c").addComponent<Caller>();
    c.callLater("Ping", 0.0625f);
    c.callLater("Ping", 0.0625f);
    c.callLater("Ping", 0.125f);
    frames(4);
    EXPECT_EQ(c.pings, 2);
    // The call due at 0.125 s is still waiting here; the 8 frames that follow would have made it.
    c.cancelAllCalls();
    frames(8);
    EXPECT_EQ(c.pings, 2);
}

TEST_F(DelayedCallTest, DelayedCallsSurviveDisableAndDeactivationButEndWithTheComponent) {
    SceneObject& inactive = createObject("inactive");
    Caller& c = inactive.addComponent<Caller>();
    c.callLater("Ping", 0.0625f);
    c.setEnabled(false);
    inactive.setActive(false);
    SceneObject& doomed = createObject("doomed");
    doomed.addComponent<Caller>().callLater("Ping", 0.0625f);
    destroy(doomed);  // at the end of this first frame, three frames before the call is due
    frames(8);
    // Journal entries read "name:ping", and the list gives the names: the disabled caller got its
    // call and the destroyed one did not.
    EXPECT_EQ(testsupport::entriesWith("ping"), (std::vector<std::string>{"inactive"}));
}

// All three calls are due in the same frame, in the order they were asked for. The unknown name
// and the exception are both logged, and neither keeps the last call from being made.
TEST_F(DelayedCallTest, AnUnansweredNameIsLoggedAndAFailingCallEndsOnlyItself) {
    Caller& c = createObject("c").addComponent<Caller>();
    c.callLater("reset", 0.0f);
    c.callLater("Fail", 0.0f);
    c.callLater("Ping", 0.0f);
    frames(1);
    EXPECT_TRUE(log().contains("has no method \"reset\""));
    EXPECT_TRUE(log().contains("Caller.Fail on \"c\": boom"));
    EXPECT_EQ(c.pings, 1);
}

namespace {

// Notes "<label>@<seconds>" in a shared list for each call.
class Stamper : public Component {
public:
    static constexpr const char* kClassName = "Stamper";
    static void describe(ClassBuilder& b) { b.method("Stamp", &Stamper::Stamp); }
    // The list belongs to the test and must be given before Stamp is called, which writes through
    // the pointer unchecked.
    explicit Stamper(std::string name = "", std::vector<std::string>* list = nullptr) : label(std::move(name)), out(list) {}
    void Stamp() { out->push_back(label); }
    std::string label;
    std::vector<std::string>* out;
};

}  // namespace

// A slow frame (a quarter second) makes several calls due at once: they are made by due time,
// a repeating one each time its interval comes round, whoever asked first.
TEST_F(DelayedCallTest, CallsDueInOneFrameAreMadeInOrderOfTheirDueTime) {
    std::vector<std::string> made;
    Stamper& late = createObject("late").addComponent<Stamper>("late", &made);
    Stamper& often = createObject("often").addComponent<Stamper>("often", &made);
    Stamper& early = createObject("early").addComponent<Stamper>("early", &made);
    late.callLater("Stamp", 0.15625f);
    often.callRepeating("Stamp", 0.0625f, 0.0625f);
    early.callLater("Stamp", 0.015625f);
    // Due times are early at 0.015625, often at 0.0625 and 0.125, late at 0.15625, often again at
    // 0.1875 and 0.25. The last one falls exactly on the end of the frame and is still made.
    runFrame(0.25f);
    EXPECT_EQ(made, (std::vector<std::string>{"early", "often", "often", "late", "often", "often"}));
    EXPECT_FALSE(late.hasPendingCall("Stamp"));
    EXPECT_TRUE(often.hasPendingCall("Stamp"));
    early.cancelAllCalls();  // nothing of its own left; the others' stay
    EXPECT_TRUE(often.hasPendingCall("Stamp"));
}
