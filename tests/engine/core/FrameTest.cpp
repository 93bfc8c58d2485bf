/*
 * Checks what happens within a frame and in which order, mostly by letting components write to a
 * shared journal and comparing it with the expected list. A first frame is run and the journal
 * cleared before the frame under test, because starting up has entries of its own. Other tests
 * look at the clock: how a long frame is cut short, how the time scale acts on it, and how many
 * fixed steps of 0.02 s fit into the time gathered so far.
 */
#include "tests/support/EngineTest.h"

using namespace engine;
using testsupport::EngineTest;

class FrameTest : public EngineTest {};
using testsupport::journal;
using Entries = std::vector<std::string>;

namespace {

// Notes every point of the frame it takes part in.
class FrameWatcher : public Component {
public:
    static constexpr const char* kClassName = "FrameWatcher";
    static void describe(ClassBuilder& b) { b.method("Delayed", &FrameWatcher::Delayed); }

    void onStarted() override {
        // The interval equals the length of a frame, so one call falls due in each.
        callRepeating("Delayed", 0.0f, 1.0f / 64);
        // The lambda captures nothing, and that matters: it is a temporary and is gone while the
        // routine still runs, so a capture would be left dangling. The wait comes before the
        // entry, so nothing is written at the start itself.
        startRoutine([]() -> Routine {
            for (;;) {
                co_await waitFrame();
                journal().push_back("routine");
            }
        }());
        startRoutine([]() -> Routine {
            for (;;) {
                co_await waitEndOfFrame();
                journal().push_back("end of frame");
            }
        }());
    }
    void onFixedStep() override { journal().push_back("fixed"); }
    void onFrameStep() override { journal().push_back("frame"); }
    void onLateStep() override { journal().push_back("late"); }
    void Delayed() { journal().push_back("delayed"); }
};

class Loader : public Component {
public:
    static constexpr const char* kClassName = "Loader";
    void onFrameStep() override {
        // This is a request: the scene is changed at the end of the frame, and the entries written
        // after it prove that the frame goes on.
        scenes().load("next");
        journal().push_back("asked");
    }
    void onLateStep() override { journal().push_back("late after asking"); }
};

}  // namespace

// The first frame gathers 1/64 s, less than a fixed step of 0.02 s. The second brings it to
// 0.03125 s, enough for one step, which is why "fixed" appears exactly once.
TEST_F(FrameTest, AFrameRunsItsStepsInOrder) {
    createObject("w").addComponent<FrameWatcher>();
    frames(1);  // starts, schedules
    journal().clear();
    frames(1);  // 2/64 s: one fixed step due
    EXPECT_EQ(journal(), (Entries{"fixed", "frame", "delayed", "routine", "late", "end of frame"}));
}

// The cap comes before the scale: 1 s is cut to 1/3 s, and half of that is 1/6 s. Both running
// clocks add the capped time, so the rest of the long frame is lost to them.
TEST_F(FrameTest, FrameTimeIsCappedAndScaledAndTimeSinceStartIsScaled) {
    time().setScale(0.5f);
    runFrame(1.0f);
    EXPECT_EQ(time().frameTime(), 1.0f / 6);
    EXPECT_EQ(time().unscaledFrameTime(), 1.0f / 3);
    EXPECT_EQ(time().sinceStart(), 1.0f / 6);
    EXPECT_EQ(time().unscaledSinceStart(), 1.0f / 3);
}

TEST_F(FrameTest, FixedStepsFollowScaledTimeAndStopAtTimeScaleZero) {
    struct Fixed : Component {
        void onFixedStep() override {
            ++steps;
            // Inside a fixed step the frame time is the length of the step, 0.02 s, and not that
            // of the frame around it.
            seenFrameTime = time().frameTime();
        }
        int steps = 0;
        float seenFrameTime = 0;
    };
    Fixed& f = createObject("f").addComponent<Fixed>();
    frames(1);
    runFrame(0.1f);  // 0.1156 s accumulated: five steps of 0.02 s
    EXPECT_EQ(f.steps, 5);
    EXPECT_EQ(f.seenFrameTime, 0.02f);
    // About 0.0156 s are left over from the five steps. At scale 0 nothing is added to them, so 50
    // frames bring no further step.
    time().setScale(0.0f);
    frames(50);
    EXPECT_EQ(f.steps, 5);
}

// Unlike fixed steps, frame steps go on while the game stands still; they just see a frame time of
// 0.
TEST_F(FrameTest, FrameStepsRunAtTimeScaleZero) {
    struct Step : Component {
        void onFrameStep() override { ++steps; }
        int steps = 0;
    };
    time().setScale(0.0f);
    Step& s = createObject("s").addComponent<Step>();
    frames(3);
    EXPECT_EQ(s.steps, 3);
    EXPECT_EQ(time().frameTime(), 0.0f);
}

TEST_F(FrameTest, ASceneLoadAskedMidFrameLetsTheRestOfTheFrameRun) {
    scenes().add("first", [] {
        createObject("loader").addComponent<Loader>();
        createObject("other").addComponent<testsupport::Probe>("other");
    });
    scenes().add("next", [] { createObject("fresh").addComponent<testsupport::Probe>("fresh"); });
    scenes().load("first");
    // Brings in the first scene at its end, so its objects start in the next frame, the one that
    // is watched.
    frames(1);
    journal().clear();
    frames(1);
    // The old scene finishes its late steps, then is disabled and destroyed, and only after that
    // is the new one created. The new object is enabled but not yet started, which is left to the
    // frame that follows.
    EXPECT_EQ(journal(), (Entries{"other:started", "other:fixed", "asked", "other:frame", "late after asking",
                                  "other:late", "other:disabled", "other:destroyed", "fresh:created", "fresh:enabled"}));
    EXPECT_EQ(scenes().active().name(), "next");
    EXPECT_EQ(findObject("loader"), nullptr);
}
