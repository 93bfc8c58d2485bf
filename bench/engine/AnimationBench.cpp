/*
 * Times whole engine frames with 1000 animators that share one controller of three layers. The
 * small helpers build states, transitions and layers as plain descriptions, benchController turns
 * them into a controller, and the benchmark gives it to fresh objects and runs frames. Random
 * rates put the animators out of step, so their transitions do not all fall in the same frames.
 * The engine is reset before and after, so no objects are taken over from another benchmark or
 * left to it.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"

namespace {

constexpr int kAnimators = 1000;
constexpr int kLayers = 3;
constexpr float kFrameSeconds = 1.0f / 64.0f;

// Each state's speed follows the Rate parameter, which the benchmark sets differently for each
// animator. The event names a method that nothing in this file defines, so raising it is measured
// without any work behind it.
engine::StateDescription state(const std::string& name, float length, bool loop) {
    engine::StateDescription s{.name = name, .length = length, .multiplierParameter = "Rate", .loop = loop};
    s.events = {{0.5f, "Nobody"}};
    return s;
}

// Has no condition on a parameter, so one full pass is enough to leave the state and the cycle
// keeps going without help from the benchmark.
engine::TransitionDescription afterPass(const std::string& from, const std::string& to) {
    return {.from = from, .to = to, .usesExitTime = true, .exitTime = 1.0f, .duration = 0.125f};
}

// Each layer cycles Idle -> Walk -> Run -> Idle on exit times with cross-fades, with an any-state
// transition on a trigger and a float-conditioned one out of Idle.
engine::LayerDescription layer(int index) {
    // A named copy, because Walk alone also gets a root velocity.
    engine::StateDescription walk = state("Walk", 0.75f, true);
    walk.rootVelocity = {0, 0, 1.5f};
    // Speed stays at its default of 1.0 during the whole benchmark, so the Idle to Run transition
    // with its test for more than 5 is there to be checked and not taken. Hit does not loop and
    // goes back to Idle after its pass.
    return {.name = "Layer" + std::to_string(index),
            .weight = index == 0 ? 1.0f : 0.5f,
            .defaultState = "Idle",
            .states = {state("Idle", 1.0f, true), walk, state("Run", 0.5f, true), state("Hit", 0.25f, false)},
            .transitions = {
                {.from = "Idle", .to = "Run", .conditions = {{"Speed", engine::ConditionTest::Greater, 5.0}}},
                afterPass("Idle", "Walk"),
                afterPass("Walk", "Run"),
                afterPass("Run", "Idle"),
                afterPass("Hit", "Idle"),
                {.to = "Hit", .conditions = {{"Hit", engine::ConditionTest::Set}}, .fromAnyState = true},
            }};
}

std::unique_ptr<engine::AnimatorController> benchController() {
    engine::ControllerDescription description;
    description.parameters = {{"Speed", engine::ParameterType::Float, 1.0},
                              {"Rate", engine::ParameterType::Float, 1.0},
                              {"Hit", engine::ParameterType::Trigger}};
    for (int i = 0; i < kLayers; ++i) description.layers.push_back(layer(i));
    return engine::AnimatorController::build("Bench", description);
}

void BM_Animators1000x3Layers(benchmark::State& state) {
    engine::resetEngine();
    const std::unique_ptr<engine::AnimatorController> controller = benchController();
    // A fixed seed gives the animators the same rates in every run.
    std::mt19937 random(1);
    std::uniform_real_distribution<float> rate(0.5f, 1.5f);
    std::vector<engine::Animator*> animators;
    for (int i = 0; i < kAnimators; ++i) {
        engine::Animator& animator = engine::createObject("Animated").addComponent<engine::Animator>();
        // The animator gets a bare pointer. The controller outlives its users because the
        // resetEngine at the end runs before this function's locals are destroyed.
        animator.controller = controller.get();
        animator.setFloat("Rate", rate(random));
        animators.push_back(&animator);
    }
    // One frame outside the timing takes the first-time start of the objects out of the result.
    engine::runFrame(kFrameSeconds);
    const float before = animators.front()->currentState(0).normalizedTime;
    int64_t frame = 0;
    for (auto _ : state) {
        // A few animators are hit each frame, so any-state transitions are taken too.
        animators[static_cast<size_t>(frame++ % kAnimators)]->setTrigger("Hit");
        engine::runFrame(kFrameSeconds);
    }
    // Makes a benchmark of idle frames fail. An unchanged time alone is no proof of that, so being
    // in a transition also counts as having advanced.
    if (animators.front()->currentState(0).normalizedTime == before && !animators.front()->isInTransition(0)) {
        state.SkipWithError("the animators did not advance");
    }
    // An item is one animator for one frame, with all its layers.
    state.SetItemsProcessed(state.iterations() * kAnimators);
    engine::resetEngine();
}
BENCHMARK(BM_Animators1000x3Layers);

}  // namespace
