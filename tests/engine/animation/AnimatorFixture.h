/*
 * Builds small animator controllers for the animation tests. The free functions make states,
 * transitions and a one-layer description; the fixture turns a description into a controller and
 * returns an animator on a new object that plays it. Tests can edit a description before it is
 * built, to add events, speeds or further layers.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "tests/support/EngineTest.h"

namespace animtest {

using engine::ConditionTest;
using engine::ParameterType;

// At the default length of one second, normalized time equals seconds played at normal speed.
inline engine::StateDescription looping(std::string name, float length = 1.0f) {
    return {.name = std::move(name), .length = length, .loop = true};
}

inline engine::StateDescription once(std::string name, float length = 1.0f) {
    return {.name = std::move(name), .length = length};
}

inline engine::TransitionDescription when(std::string from, std::string to, engine::ConditionDescription condition) {
    return {.from = std::move(from), .to = std::move(to), .conditions = {std::move(condition)}};
}

// One layer "Base" whose default state is its first.
inline engine::ControllerDescription oneLayer(std::vector<engine::ParameterDescription> parameters,
                                              std::vector<engine::StateDescription> states,
                                              std::vector<engine::TransitionDescription> transitions = {}) {
    // Braced initializers run in order, so the first state's name is read before states is moved
    // from. states must not be empty, as front needs an element.
    engine::LayerDescription layer{.name = "Base",
                                   .defaultState = states.front().name,
                                   .states = std::move(states),
                                   .transitions = std::move(transitions)};
    return {std::move(parameters), {std::move(layer)}};
}

// Keeps the controllers it builds alive for the test.
class AnimatorTest : public testsupport::EngineTest {
protected:
    engine::Animator& animatorWith(const engine::ControllerDescription& description, const std::string& name = "Hero") {
        controllers_.push_back(engine::AnimatorController::build(name, description));
        EXPECT_NE(controllers_.back(), nullptr);
        engine::Animator& animator = engine::createObject(name).addComponent<engine::Animator>();
        // The animator gets a raw pointer while the fixture keeps ownership. Growing the vector
        // moves the unique_ptrs but not the controllers, so pointers given out earlier still hold.
        animator.controller = controllers_.back().get();
        return animator;
    }

private:
    std::vector<std::unique_ptr<engine::AnimatorController>> controllers_;
};

}  // namespace animtest
