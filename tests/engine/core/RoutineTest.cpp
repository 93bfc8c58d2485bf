/*
 * Checks when routines, which are coroutines owned by a component, start, wait, resume and end.
 * Runner's stage counter records how far a routine has come, so most tests start one, advance some
 * frames and compare the number. The cases cover the kinds of wait, routines that wait for each
 * other, and the ways a routine ends: by a stop, by deactivating or destroying its object, or by a
 * failure.
 */
#include "tests/support/EngineTest.h"

using namespace engine;
using testsupport::EngineTest;

class RoutineTest : public EngineTest {};
using testsupport::kFrame;

namespace {

// Counts how far a routine has come.
class Runner : public Component {
public:
    static constexpr const char* kClassName = "Runner";
    static void describe(ClassBuilder& b) { b.routine("Count", &Runner::countFrames); }

    // Stage is 1 while the routine waits and 2 once it has resumed, so a test can tell the two
    // apart. The wait is a parameter by value and so lives in the coroutine until it is awaited.
    Routine afterWait(Wait wait) {
        ++stage;
        co_await std::move(wait);
        ++stage;
    }
    Routine countFrames() {
        for (;;) {
            ++stage;
            co_await waitFrame();
        }
    }
    Routine failing() {
        // Waits first, so that the failure happens when a frame resumes the routine and not inside
        // startRoutine().
        co_await waitFrame();
        Ref<SceneObject> empty;
        empty->setName("never");
        ++stage;
    }
    Routine outer(Routine inner) {
        co_await std::move(inner);
        ++stage;
    }
    int stage = 0;
};

// Runs whatever it is given in its frame step.
class FrameStepHook : public Component {
public:
    static constexpr const char* kClassName = "FrameStepHook";
    void onFrameStep() override { step(); }
    std::function<void()> step;
};

}  // namespace

TEST_F(RoutineTest, StartingARoutineRunsItToItsFirstWait) {
    Runner& r = createObject("r").addComponent<Runner>();
    r.startRoutine(r.afterWait(waitFrame()));
    EXPECT_EQ(r.stage, 1);
    frames(1);
    EXPECT_EQ(r.stage, 2);
}

TEST_F(RoutineTest, EachWaitResumesWhenItShould) {
    struct Case {
        const char* what;
        std::function<Wait()> wait;
        float timeScale;
        // At 64 frames a second, 0.25 s takes 16 frames, and 32 at half speed. Waits on scaled
        // time or fixed steps never end at time scale 0, except a wait of 0 s, which is due in the
        // next frame anyway.
        int framesToResume;  // -1: not within 200 frames
    };
    bool flag = false;
    const std::vector<Case> cases = {
        {"next frame", [] { return waitFrame(); }, 1.0f, 1},
        {"next frame at time scale 0", [] { return waitFrame(); }, 0.0f, 1},
        {"0.25 s", [] { return waitSeconds(0.25f); }, 1.0f, 16},
        {"0.25 s at half speed", [] { return waitSeconds(0.25f); }, 0.5f, 32},
        {"0.25 s frozen at time scale 0", [] { return waitSeconds(0.25f); }, 0.0f, -1},
        {"0 s at time scale 0", [] { return waitSeconds(0.0f); }, 0.0f, 1},
        {"unscaled 0.25 s at time scale 0", [] { return waitUnscaledSeconds(0.25f); }, 0.0f, 16},
        {"until a condition", [&] { return waitUntil([&] { return flag; }); }, 1.0f, 5},
        {"next fixed step", [] { return waitFixedStep(); }, 1.0f, 2},
        {"next fixed step at time scale 0", [] { return waitFixedStep(); }, 0.0f, -1},
    };
    for (const Case& c : cases) {
        resetEngine();
        flag = false;
        time().setScale(c.timeScale);
        Runner& r = createObject("r").addComponent<Runner>();
        r.startRoutine(r.afterWait(c.wait()));
        int resumedAfter = -1;
        for (int frame = 1; frame <= 200 && resumedAfter < 0; ++frame) {
            // Set before the frame is run, so the condition is met within frame 5 itself. The
            // fixed step case needs two frames because the first is too short to reach one.
            if (frame == 5) flag = true;
            runFrame(kFrame);
            if (r.stage == 2) resumedAfter = frame;
        }
        EXPECT_EQ(resumedAfter, c.framesToResume) << c.what;
    }
}

TEST_F(RoutineTest, EndOfFrameWaitResumesInTheSameFrameAfterTheLateSteps) {
    struct Watcher : Component {
        void onLateStep() override { lateSeen = runner->stage; }
        Ref<Runner> runner;
        int lateSeen = -1;
    };
    SceneObject& o = createObject("o");
    Runner& r = o.addComponent<Runner>();
    Watcher& w = o.addComponent<Watcher>();
    w.runner = r;
    // Lets the watcher start first, so that its late step runs in the frame being judged.
    frames(1);
    r.startRoutine(r.afterWait(waitEndOfFrame()));
    frames(1);
    // The late step still saw stage 1, which places the resume after it, though within the same
    // frame.
    EXPECT_EQ(w.lateSeen, 1);
    EXPECT_EQ(r.stage, 2);
}

TEST_F(RoutineTest, ARoutineCanWaitForAnother) {
    Runner& r = createObject("r").addComponent<Runner>();
    Runner& inner = createObject("inner").addComponent<Runner>();
    const RoutineHandle innerRun = inner.startRoutine(inner.afterWait(waitSeconds(0.25f)));
    // The lambda captures nothing on purpose: the closure is gone after this statement, while
    // parameters are kept in the coroutine. The stage is passed by reference because its component
    // outlives the run.
    r.startRoutine([](RoutineHandle awaited, int& stage) -> Routine {
        co_await awaited;
        stage = 10;
    }(innerRun, r.stage));
    frames(15);
    EXPECT_EQ(r.stage, 0);
    // After 15 frames 0.234 s have passed; the 16th ends the inner wait, and the waiter goes on in
    // that same frame.
    frames(1);
    EXPECT_EQ(inner.stage, 2);
    EXPECT_EQ(r.stage, 10);
}

TEST_F(RoutineTest, AWaiterOfAStoppedRoutineGoesOnAtTheRoutinePointNotInsideTheStop) {
    Runner& inner = createObject("inner").addComponent<Runner>();
    const RoutineHandle innerRun = inner.startRoutine(inner.countFrames());
    std::vector<std::string> order;
    Runner& waiter = createObject("waiter").addComponent<Runner>();
    waiter.startRoutine([](RoutineHandle awaited, std::vector<std::string>& seen) -> Routine {
        co_await awaited;
        seen.push_back("waiter goes on");
    }(innerRun, order));
    createObject("stopper").addComponent<FrameStepHook>().step = [&] {
        // The hook runs in each frame step, so this keeps it from noting a second stop.
        if (!innerRun.running()) return;
        order.push_back("stopping");
        inner.stopRoutine(innerRun);
        order.push_back("stopped");
    };
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"stopping", "stopped", "waiter goes on"}));
}

TEST_F(RoutineTest, AwaitingARoutineStartsItAsAChild) {
    Runner& r = createObject("r").addComponent<Runner>();
    r.startRoutine(r.outer(r.afterWait(waitFrame())));
    EXPECT_EQ(r.stage, 1);  // the child ran to its wait
    frames(1);
    // The child counted 1 and then 2, and the parent added the last one without waiting another
    // frame.
    EXPECT_EQ(r.stage, 3);  // child finished, parent went on at once
}

TEST_F(RoutineTest, RoutinesGoOnWhileTheComponentIsDisabled) {
    Runner& r = createObject("r").addComponent<Runner>();
    r.startRoutine("Count");
    r.setEnabled(false);
    frames(3);
    // One count at the start and one in each of the three frames.
    EXPECT_EQ(r.stage, 4);
}

TEST_F(RoutineTest, RoutinesEndForGoodWhenTheObjectIsDeactivated) {
    SceneObject& parent = createObject("parent");
    SceneObject& o = createObject("o");
    o.transform().setParent(&parent.transform());
    Runner& r = o.addComponent<Runner>();
    const RoutineHandle run = r.startRoutine("Count");
    frames(2);
    parent.setActive(false);
    EXPECT_FALSE(run.running());
    parent.setActive(true);
    frames(3);
    // One count at the start and two from the first frames. The three frames after reactivation
    // add nothing, so the routine was ended and not merely paused.
    EXPECT_EQ(r.stage, 3);
}

TEST_F(RoutineTest, RoutinesEndWhenTheirObjectIsDestroyed) {
    SceneObject& o = createObject("o");
    Runner& r = o.addComponent<Runner>();
    const RoutineHandle run = r.startRoutine("Count");
    destroy(o);
    frames(1);
    EXPECT_FALSE(run.running());
}

TEST_F(RoutineTest, StopOneByHandleOrNameOrAll) {
    Runner& r = createObject("r").addComponent<Runner>();
    const RoutineHandle first = r.startRoutine("Count");
    const RoutineHandle second = r.startRoutine(r.countFrames());
    r.stopRoutine(first);
    EXPECT_FALSE(first.running());
    EXPECT_TRUE(second.running());
    r.stopRoutines("Count");  // only those started by that name
    // The second runs the same coroutine but was started from the routine itself, not by name, so
    // stopping by name passes it over.
    EXPECT_TRUE(second.running());
    r.stopAllRoutines();
    EXPECT_FALSE(second.running());
}

TEST_F(RoutineTest, ARoutineCannotStartOnAnInactiveObject) {
    SceneObject& o = createObject("o");
    Runner& r = o.addComponent<Runner>();
    o.setActive(false);
    EXPECT_FALSE(r.startRoutine("Count").running());
    // Still 0: the routine was refused before its first line ran, and the handle that comes back
    // is simply not running.
    EXPECT_EQ(r.stage, 0);
    EXPECT_TRUE(log().contains("not started"));
}

TEST_F(RoutineTest, AFailureInARoutineEndsThatRoutineOnly) {
    Runner& r = createObject("r").addComponent<Runner>();
    const RoutineHandle failing = r.startRoutine(r.failing());
    const RoutineHandle counting = r.startRoutine(r.countFrames());
    frames(2);
    EXPECT_FALSE(failing.running());
    EXPECT_TRUE(counting.running());
    EXPECT_TRUE(log().contains("missing reference"));
}

TEST_F(RoutineTest, AnUnknownRoutineNameIsLoggedAndHarmless) {
    Runner& r = createObject("r").addComponent<Runner>();
    EXPECT_FALSE(r.startRoutine("Nope").running());
    EXPECT_TRUE(log().contains("no routine \"Nope\""));
}

// Routines whose waits end in the same frame go on in the order they were started, whatever the
// length of their waits; a routine stopped while it waits leaves nothing behind in the queue.
TEST_F(RoutineTest, RoutinesDueTogetherGoOnInTheOrderTheyWereStarted) {
    std::vector<std::string> order;
    Runner& a = createObject("a").addComponent<Runner>();
    Runner& b = createObject("b").addComponent<Runner>();
    // This one does capture, which works because the closure is a local that outlives the
    // routines. The name and the wait are taken by value, so each routine keeps its own.
    const auto noting = [&order](std::string name, Wait wait) -> Routine {
        co_await std::move(wait);
        order.push_back(std::move(name));
    };
    a.startRoutine(noting("long", waitSeconds(0.2f)));
    const RoutineHandle stopped = b.startRoutine(noting("stopped", waitSeconds(0.1f)));
    b.startRoutine(noting("short", waitSeconds(0.1f)));
    a.startRoutine(noting("unscaled", waitUnscaledSeconds(0.05f)));
    a.startRoutine(noting("next frame", waitFrame()));
    b.stopRoutine(stopped);
    b.startRoutine(noting("after the stop", waitSeconds(0.1f)));
    // A single long frame of 0.25 s makes all the waits due together. Sorted by due time,
    // "unscaled" at 0.05 s would come before "long" at 0.2 s; the expected order follows the
    // starts instead.
    runFrame(0.25f);
    EXPECT_EQ(order, (std::vector<std::string>{"long", "short", "unscaled", "next frame", "after the stop"}));
}
