/*
 * Measures what the engine's frame costs with 10,000 components that do next to nothing: frame
 * steps, waiting and due routines, waiting and due delayed calls, and calls by name. makeSteppers
 * and makeWaiters fill a freshly reset engine, and each benchmark runs at least one untimed frame
 * before its loop. All but the calls by name then check counters or handles, so skipped work is
 * reported as an error and not as a good time. main passes pairs of names to runAndCompare, which
 * prints their ratios.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/Engine.h"

namespace {

constexpr int kCount = 10'000;
// A power of two, so a float holds it exactly and 64 frames add up to exactly one second.
constexpr float kFrameSeconds = 1.0f / 64.0f;
// Far beyond any benchmark's run time, so routines and delayed calls only ever wait.
constexpr float kNeverSeconds = 1.0e6f;

// Only decides the yes or no printed beside a ratio; runAndCompare returns 0 either way.
constexpr double kTargetRatio = 1.3;

// Does as little as a frame step can while still leaving a trace: it reads the time and adds
// twice, so the cost of reaching the component is not hidden behind its work. The step count is
// what expectSteps checks afterwards.
class Stepper : public engine::Component {
public:
    static constexpr const char* kClassName = "BenchStepper";

    void onFrameStep() override {
        elapsed_ += engine::time().frameTime();
        ++steps_;
    }

    float elapsed() const { return elapsed_; }
    uint64_t steps() const { return steps_; }

private:
    float elapsed_ = 0.0f;
    uint64_t steps_ = 0;
};

// No life-cycle callbacks, so the frame never visits it except through its routines and calls.
class Waiter : public engine::Component {
public:
    static constexpr const char* kClassName = "BenchWaiter";

    // Ping has to be registered by name, because callLater, callRepeating and callMethod are given
    // only the string.
    static void describe(engine::ClassBuilder& b) { b.method("Ping", &Waiter::Ping); }

    void Ping() { ++pings_; }
    int pings() const { return pings_; }

    // The loop has no end, so the routine should still be running when the benchmark checks it. At
    // 1/64 s a frame, one wait lasts 64 million frames.
    engine::Routine waitForever() {
        for (;;) co_await engine::waitSeconds(kNeverSeconds);
    }
    // A wait of zero seconds still gives up the rest of the frame, so the loop goes round once a
    // frame and pings_ counts frames. Without the wait it would never hand control back.
    engine::Routine countSeconds() {
        for (;;) {
            co_await engine::waitSeconds(0.0f);
            ++pings_;
        }
    }

private:
    int pings_ = 0;
};

// The objects are made through the engine for both the engine and the plain loop, so both
// walk the same heap layout.
std::vector<engine::Component*> makeSteppers() {
    // Objects left from an earlier benchmark would be stepped, and timed, along with these.
    engine::resetEngine();
    std::vector<engine::Component*> steppers;
    steppers.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
        steppers.push_back(&engine::createObject("Stepper").addComponent<Stepper>());
    }
    engine::runFrame(kFrameSeconds);  // runs the pending starts: from here on they get frame steps
    return steppers;
}

// Runs no frame itself: callers first start their routines or calls and then run the untimed
// frame. The pointers belong to the engine and hold until its next reset.
std::vector<Waiter*> makeWaiters() {
    engine::resetEngine();
    std::vector<Waiter*> waiters;
    waiters.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
        waiters.push_back(&engine::createObject("Waiter").addComponent<Waiter>());
    }
    return waiters;
}

// Asks for the exact count, so a step too many fails as well as one too few. The unchecked cast
// relies on the list coming from makeSteppers, which puts nothing but Stepper objects in it.
void expectSteps(benchmark::State& state, const std::vector<engine::Component*>& steppers, uint64_t expected) {
    for (const engine::Component* c : steppers) {
        if (static_cast<const Stepper*>(c)->steps() != expected) {
            state.SkipWithError("a component missed frame steps");
            return;
        }
    }
}

void BM_EngineFrameSteps(benchmark::State& state) {
    const std::vector<engine::Component*> steppers = makeSteppers();
    // Read after the start frame, so it does not matter whether that frame already stepped the
    // components. With 1 step before and 500 iterations, each must end at 501.
    const uint64_t before = static_cast<const Stepper*>(steppers.front())->steps();
    for (auto _ : state) {
        engine::runFrame(kFrameSeconds);
    }
    expectSteps(state, steppers, before + static_cast<uint64_t>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * kCount);
    engine::resetEngine();
}
BENCHMARK(BM_EngineFrameSteps);

void BM_PlainVirtualLoop(benchmark::State& state) {
    const std::vector<engine::Component*> steppers = makeSteppers();
    const uint64_t before = static_cast<const Stepper*>(steppers.front())->steps();
    for (auto _ : state) {
        // The baseline: the same objects and the same virtual call through the base class, without
        // the engine's frame around it. No frame runs here, so the time each step reads stays that
        // of the start frame.
        for (engine::Component* c : steppers) c->onFrameStep();
    }
    expectSteps(state, steppers, before + static_cast<uint64_t>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * kCount);
    engine::resetEngine();
}
BENCHMARK(BM_PlainVirtualLoop);

void BM_RoutinesWaitingSeconds(benchmark::State& state) {
    const std::vector<Waiter*> waiters = makeWaiters();
    std::vector<engine::RoutineHandle> routines;
    routines.reserve(waiters.size());
    for (Waiter* w : waiters) routines.push_back(w->startRoutine(w->waitForever()));
    // Keeps the first-time start of 10,000 components out of the timing.
    engine::runFrame(kFrameSeconds);
    for (auto _ : state) {
        engine::runFrame(kFrameSeconds);
    }
    // A routine that had ended would make the frames cheaper, so all of them must still be
    // waiting.
    if (!std::all_of(routines.begin(), routines.end(), [](const engine::RoutineHandle& r) { return r.running(); })) {
        state.SkipWithError("a routine ended");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(routines.size()));
    engine::resetEngine();
}
BENCHMARK(BM_RoutinesWaitingSeconds);

void BM_PendingDelayedCalls(benchmark::State& state) {
    const std::vector<Waiter*> waiters = makeWaiters();
    for (Waiter* w : waiters) w->callLater("Ping", kNeverSeconds);
    engine::runFrame(kFrameSeconds);
    for (auto _ : state) {
        engine::runFrame(kFrameSeconds);
    }
    // Two things have to hold: no ping shows that the call did not come early, and the pending
    // call shows that it was not lost.
    if (!std::all_of(waiters.begin(), waiters.end(),
                     [](const Waiter* w) { return w->pings() == 0 && w->hasPendingCall("Ping"); })) {
        state.SkipWithError("a delayed call ran or went missing");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(waiters.size()));
    engine::resetEngine();
}
BENCHMARK(BM_PendingDelayedCalls);

// Every call is due every frame: the frame's walk over what is due, and the calls themselves.
void BM_DueDelayedCalls(benchmark::State& state) {
    const std::vector<Waiter*> waiters = makeWaiters();
    // The interval equals the frame's length, so one call falls due in each frame, neither none
    // nor two.
    for (Waiter* w : waiters) w->callRepeating("Ping", 0.0f, kFrameSeconds);
    engine::runFrame(kFrameSeconds);
    const int before = waiters.front()->pings();
    for (auto _ : state) {
        engine::runFrame(kFrameSeconds);
    }
    // Compares the last waiter with the count the first one had before the loop. That works
    // because all were set up alike and stand at the same count, and reaching the last one shows
    // that the walk got to the end.
    if (waiters.back()->pings() - before != static_cast<int>(state.iterations())) {
        state.SkipWithError("a due call was missed");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(waiters.size()));
    engine::resetEngine();
}
BENCHMARK(BM_DueDelayedCalls);

// The same calls by name, made straight from a loop, with the rest of an empty frame.
void BM_CallsByName(benchmark::State& state) {
    const std::vector<Waiter*> waiters = makeWaiters();
    engine::runFrame(kFrameSeconds);
    for (auto _ : state) {
        // The frame is timed too, so the difference from BM_DueDelayedCalls is the cost of keeping
        // and finding the due calls, not that of the frame.
        engine::runFrame(kFrameSeconds);
        for (Waiter* w : waiters) w->callMethod("Ping");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(waiters.size()));
    engine::resetEngine();
}
BENCHMARK(BM_CallsByName);

// Every routine waits no time at all, so each goes on every frame.
void BM_DueRoutines(benchmark::State& state) {
    const std::vector<Waiter*> waiters = makeWaiters();
    for (Waiter* w : waiters) w->startRoutine(w->countSeconds());
    engine::runFrame(kFrameSeconds);
    const int before = waiters.front()->pings();
    for (auto _ : state) {
        engine::runFrame(kFrameSeconds);
    }
    // Each iteration must have resumed the last routine exactly once, counted from what the first
    // had reached.
    if (waiters.back()->pings() - before != static_cast<int>(state.iterations())) {
        state.SkipWithError("a due routine was missed");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(waiters.size()));
    engine::resetEngine();
}
BENCHMARK(BM_DueRoutines);

}  // namespace

// Each pair's ratio is printed after all have run: how many times the baseline's time per
// iteration the measured one takes.
int main(int argc, char** argv) {
    // Pairs are matched by the benchmarks' full names. When one side has not run, for instance
    // because of a filter, the pair is printed as not measured and nothing fails. As an example,
    // 3.6 ms against 3.0 ms prints 1.20 and is within a target of 1.3.
    return benchsupport::runAndCompare(
        argc, argv,
        {
            {"engine/plain frame step ratio", "BM_EngineFrameSteps", "BM_PlainVirtualLoop", kTargetRatio},
            {"store/raw flush ratio", "BM_StoreFlush100", "BM_RawSqlite100", 1.5},
            {"engine/bullet raycast ratio", "BM_EngineRaycasts10k", "BM_BulletRaycasts10k", kTargetRatio},
            {"engine/bullet raycast ratio, a move between rays", "BM_EngineRaycastsAfterMoves",
             "BM_BulletRaycastsAfterMoves", kTargetRatio},
            {"engine/detour path ratio", "BM_NavPathQueries1k", "BM_DetourPathQueries1k", kTargetRatio},
        });
}
