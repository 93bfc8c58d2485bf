/*
 * Checks the order in which the state machine calls its states and which state it holds as
 * current. The fixture registers states that write their label and the call into one shared
 * journal, and the tests compare that journal with the expected sequence. The machine owns the
 * states; the tests keep plain references to them for comparison.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/player/weapons/ChangeStateMgr.h"
#include "tests/support/EngineTest.h"

namespace {

// The component whose machine it is.
class StateOwner : public engine::Component {
public:
    static constexpr const char* kClassName = "StateOwner";
};

// Notes its enter, exit and update under its label; an enter may run an extra step.
class NotingState : public BaseState {
public:
    // The four null links are enough because none of the overrides below uses them.
    NotingState(const engine::Component& owner, std::string label, std::vector<std::string>& journal)
        : BaseState(owner, nullptr, nullptr, nullptr, nullptr), label_(std::move(label)), journal_(journal) {}

    // The entry is written before the extra step runs, so a change made inside the step shows up
    // after this enter in the journal.
    void OnEnter() override {
        journal_.push_back(label_ + ":enter");
        if (onEnter) onEnter();
    }
    void OnExit() override { journal_.push_back(label_ + ":exit"); }
    void OnUpdate() override { journal_.push_back(label_ + ":update"); }

    std::function<void()> onEnter;

private:
    std::string label_;
    // A reference, so the states of one test write into the fixture's single list and their calls
    // stay in true order.
    std::vector<std::string>& journal_;
};

class ChangeStateMgrTest : public testsupport::EngineTest {
protected:
    // Creates the owner on the first call and reuses it afterwards. The result is taken before
    // ownership moves to the machine; keep it only for a value that was not yet registered, as a
    // refused state need not live on.
    NotingState& add(E_State value, const std::string& label) {
        if (!owner) owner = &engine::createObject("weapon").addComponent<StateOwner>();
        auto state = std::make_unique<NotingState>(*owner, label, journal);
        NotingState& result = *state;
        machine.AddState(value, std::move(state));
        return result;
    }

    StateOwner* owner = nullptr;
    ChangeStateMgr machine;
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

}  // namespace

// The update before any change must do nothing, not even fail on the empty current state. The
// first change has no state to leave, so the journal opens with an enter and no exit.
TEST_F(ChangeStateMgrTest, NoStateIsCurrentUntilTheFirstChangeAndTheFrameStepRunsOnlyTheCurrentOne) {
    add(E_State::Idle, "idle");
    add(E_State::Fire, "fire");
    machine.OnUpdate();
    EXPECT_EQ(machine.CurrentState(), nullptr);
    EXPECT_TRUE(journal.empty());

    machine.SetState(E_State::Idle);
    machine.SetState(E_State::Fire);
    machine.OnUpdate();
    EXPECT_EQ(journal, (Journal{"idle:enter", "idle:exit", "fire:enter", "fire:update"}));
}

TEST_F(ChangeStateMgrTest, AValueThatIsNotRegisteredChangesNothing) {
    NotingState& idle = add(E_State::Idle, "idle");
    machine.SetState(E_State::Idle);
    // Drops the idle entry, so anything found later comes from the refused changes.
    journal.clear();
    for (E_State asked : {E_State::Run, E_State::ChangeWeapon, E_State::ReLoadAmmunition}) {
        machine.SetState(asked);
    }
    EXPECT_EQ(machine.CurrentState(), &idle);
    EXPECT_TRUE(journal.empty());
}

TEST_F(ChangeStateMgrTest, TheFirstRegistrationOfAValueStays) {
    NotingState& first = add(E_State::Idle, "first");
    add(E_State::Idle, "second");
    machine.SetState(E_State::Idle);
    EXPECT_EQ(machine.CurrentState(), &first);
    EXPECT_EQ(machine.StateOf(E_State::Idle), &first);
    EXPECT_EQ(journal, (Journal{"first:enter"}));
}

// There is no shortcut for an unchanged value: a repeated Fire restarts the state, exit before
// enter.
TEST_F(ChangeStateMgrTest, AskingForTheCurrentStateLeavesAndEntersItAgain) {
    add(E_State::Fire, "fire");
    machine.SetState(E_State::Fire);
    machine.SetState(E_State::Fire);
    EXPECT_EQ(journal, (Journal{"fire:enter", "fire:exit", "fire:enter"}));
}

// For the inner change to exit fire, the machine must make fire current before calling its enter.
// For idle to remain at the end, the outer change must not write the current state again once that
// enter returns.
TEST_F(ChangeStateMgrTest, AChangeInsideAnEnterRunsToCompletionAndLeavesTheEnteredStateAtOnce) {
    NotingState& idle = add(E_State::Idle, "idle");
    NotingState& fire = add(E_State::Fire, "fire");
    fire.onEnter = [this] {
        machine.SetState(E_State::Idle);
        journal.push_back("fire:enter returns");
    };
    machine.SetState(E_State::Fire);
    EXPECT_EQ(machine.CurrentState(), &idle);
    EXPECT_EQ(journal, (Journal{"fire:enter", "fire:exit", "idle:enter", "fire:enter returns"}));
}
