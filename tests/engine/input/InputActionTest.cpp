/*
 * Drives input actions through phases and checks what their callbacks and the components of a
 * running engine see. Most tests queue events with next(), which sets them for the coming frame,
 * and then run frames(1) to have them delivered; others call trigger() on the action, which
 * reaches the callbacks at once without a frame. Callbacks and frame steps write into the shared
 * journal, so one comparison checks both content and order. A test that compares the whole journal
 * after several frames clears it in between.
 */
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/input/InputTest.h"

using namespace engine;
using inputtest::InputTest;

class InputActionTest : public InputTest {};
using testsupport::journal;

namespace {

// Cuts to two decimals rather than rounding: std::to_string gives six, and the cut falls three
// characters past the start of the point, so 0.75f turns from "0.750000" into "0.75".
std::string text(float f) {
    std::string s = std::to_string(f);
    return s.substr(0, s.find('.') + 3);
}

// Gives lines such as "RightTrigger performed 1.00 (0.60,0.80)": action, phase, the single value,
// then the two axes. The expected strings in the tests are spelled to match, so a change of format
// here breaks them.
std::string describe(const ActionContext& c) {
    return c.actionName + " " + phaseName(c.phase) + " " + text(c.value) + " (" + text(c.vec2.x) + "," + text(c.vec2.y) +
           ")";
}

// The lambda captures nothing and writes to the shared journal, so it holds no reference to a
// test's locals.
void journalEveryPhase(InputAction& action) {
    for (ActionPhase phase : {ActionPhase::Started, ActionPhase::Performed, ActionPhase::Canceled}) {
        action.addCallback(phase, [](const ActionContext& c) { journal().push_back(describe(c)); });
    }
}

// Notes what the trigger reads in its frame step.
class TriggerReader : public Component {
public:
    void onFrameStep() override {
        const InputAction& a = input().action("RightTrigger");
        // Reads the action itself, not a callback's context, so the line shows the state left
        // after dispatch. "pressed" depends on the bool reading, which a small value such as 0.25
        // does not reach.
        journal().push_back("frame step " + text(a.value<float>()) + " (" + text(a.readVec2().x) + "," +
                            text(a.readVec2().y) + ")" + (a.value<bool>() ? " pressed" : ""));
    }
};

// Binds when it starts, as game code does; the binding ends with the component.
class TriggerListener : public Component {
public:
    void onStarted() override {
        // The callback holds this, so the binding must end before the component does; otherwise a
        // later event would count into a destroyed object.
        binding = ActionBinding("RightTrigger", ActionPhase::Performed, [this](const ActionContext&) { ++heard; });
    }
    void onDestroyed() override { binding.reset(); }

    int heard = 0;
    ActionBinding binding;
};

}  // namespace

// The cases run in sequence on one action. A plain float fills x and leaves y at 0, while a Vec2
// reads as its length: (0.6, 0.8) gives 1.00. At 0.25 the action is in progress yet not pressed,
// and a cancel reads as zero even though the event carries 0.9.
TEST_F(InputActionTest, EachPhaseReachesItsCallbacksBeforeTheFrameStepsOfThatFrame) {
    const struct Case {
        ActionPhase phase;
        ActionValue value;
        const char* callback;
        const char* frameStep;
        bool inProgress;
    } cases[] = {
        {ActionPhase::Started, 0.75f, "RightTrigger started 0.75 (0.75,0.00)", "frame step 0.75 (0.75,0.00) pressed", true},
        {ActionPhase::Performed, Vec2{0.6f, 0.8f}, "RightTrigger performed 1.00 (0.60,0.80)",
         "frame step 1.00 (0.60,0.80) pressed", true},
        {ActionPhase::Performed, 0.25f, "RightTrigger performed 0.25 (0.25,0.00)", "frame step 0.25 (0.25,0.00)", true},
        {ActionPhase::Canceled, 0.9f, "RightTrigger canceled 0.00 (0.00,0.00)", "frame step 0.00 (0.00,0.00)", false},
    };
    journalEveryPhase(input().action("RightTrigger"));
    createObject("reader").addComponent<TriggerReader>();
    // Lets the reader start and take its first step before the cases; the clear at the top of the
    // loop drops what that step wrote.
    frames(1);
    for (const Case& c : cases) {
        journal().clear();
        next(ActionEvent{"RightTrigger", c.phase, c.value});
        frames(1);
        EXPECT_EQ(journal(), (std::vector<std::string>{c.callback, c.frameStep})) << c.callback;
        EXPECT_EQ(input().action("RightTrigger").inProgress(), c.inProgress) << c.callback;
    }
}

TEST_F(InputActionTest, CallbacksRunInTheOrderTheEventsArrivedThenInTheOrderTheyWereAdded) {
    // LeftStick gets its callbacks first on purpose: the trigger's lines still come first below,
    // because the order of events outranks the order of registration.
    journalEveryPhase(input().action("LeftStick"));
    journalEveryPhase(input().action("RightTrigger"));
    input().action("RightTrigger").addStarted([](const ActionContext&) { journal().push_back("second started"); });
    next(ActionEvent{"RightTrigger", ActionPhase::Started, 1.0f});
    // A key event between the action events must not disturb their order.
    next(KeyEvent{Key::Space, true});
    next(ActionEvent{"LeftStick", ActionPhase::Performed, Vec2{0.0f, 1.0f}});
    next(ActionEvent{"RightTrigger", ActionPhase::Canceled, 0.0f});
    // Queuing alone calls nothing; delivery waits for the frame.
    EXPECT_TRUE(journal().empty());
    frames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"RightTrigger started 1.00 (1.00,0.00)", "second started",
                                                   "LeftStick performed 1.00 (0.00,1.00)"}));
    frames(1);  // a cancel in the frame of its start waits for the next frame
    EXPECT_EQ(journal().back(), "RightTrigger canceled 0.00 (0.00,0.00)");
}

// Quick presses between two frames: each start is seen by one frame step before its cancel,
// and the events of one action keep their order.
TEST_F(InputActionTest, ACancelInTheFrameOfItsStartWaitsForTheNextFrameWithWhatFollowsIt) {
    journalEveryPhase(input().action("RightTrigger"));
    journalEveryPhase(input().action("RightB"));
    createObject("reader").addComponent<TriggerReader>();
    // Start, cancel, start, cancel in one gap spread over three frames: the first start, then its
    // cancel with the second start, then the last cancel. The second cancel is held back again
    // because its start only arrived in the second frame.
    for (const ActionPhase phase : {ActionPhase::Started, ActionPhase::Canceled, ActionPhase::Started,
                                    ActionPhase::Canceled}) {
        next(ActionEvent{"RightTrigger", phase, 1.0f});
    }
    // Queued behind the trigger's held events, yet delivered in the first frame: one action's wait
    // does not hold up another.
    next(ActionEvent{"RightB", ActionPhase::Started, 1.0f});
    next(ActionEvent{"RightB", ActionPhase::Performed, 1.0f});  // not a cancel: stays in its frame
    frames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"RightTrigger started 1.00 (1.00,0.00)",
                                                   "RightB started 1.00 (1.00,0.00)",
                                                   "RightB performed 1.00 (1.00,0.00)",
                                                   "frame step 1.00 (1.00,0.00) pressed"}));
    journal().clear();
    frames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"RightTrigger canceled 0.00 (0.00,0.00)",
                                                   "RightTrigger started 1.00 (1.00,0.00)",
                                                   "frame step 1.00 (1.00,0.00) pressed"}));
    journal().clear();
    frames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"RightTrigger canceled 0.00 (0.00,0.00)",
                                                   "frame step 0.00 (0.00,0.00)"}));
}

TEST_F(InputActionTest, CallbacksAddedOrRemovedDuringDispatchTakeEffectFromTheNextEvent) {
    InputAction& trigger = input().action("RightTrigger");
    bool changed = false;
    int secondId = 0;
    int secondCalls = 0;
    int addedCalls = 0;
    // The first callback changes the list while it is being run. It reads secondId by reference
    // because that id is assigned further down, after this callback has been added. The changed
    // flag limits the edit to the first event, so the second event meets a settled list.
    trigger.addPerformed([&](const ActionContext&) {
        if (changed) return;
        changed = true;
        trigger.removePerformed(secondId);
        trigger.addPerformed([&](const ActionContext&) { ++addedCalls; });
    });
    secondId = trigger.addPerformed([&](const ActionContext&) { ++secondCalls; });
    next(ActionEvent{"RightTrigger", ActionPhase::Performed, 1.0f});
    frames(1);
    EXPECT_EQ(secondCalls, 1);  // removed by the first, still this event's
    EXPECT_EQ(addedCalls, 0);
    next(ActionEvent{"RightTrigger", ActionPhase::Performed, 0.5f});
    frames(1);
    // Still 1, as the removal holds for the second event, while the callback added during the
    // first event now gets its first call.
    EXPECT_EQ(secondCalls, 1);
    EXPECT_EQ(addedCalls, 1);
}

// An exception must stay inside dispatch: the log line names the action, the phase and the
// exception's text, and the callback added after the throwing one still gets the event.
TEST_F(InputActionTest, AFailingCallbackIsLoggedAndTheNextStillRuns) {
    InputAction& trigger = input().action("RightTrigger");
    bool secondRan = false;
    trigger.addStarted([](const ActionContext&) { throw std::runtime_error("boom"); });
    trigger.addStarted([&](const ActionContext&) { secondRan = true; });
    next(ActionEvent{"RightTrigger", ActionPhase::Started, 1.0f});
    frames(1);
    EXPECT_TRUE(log().contains("input action RightTrigger started: boom"));
    EXPECT_TRUE(secondRan);
}

TEST_F(InputActionTest, BadValuesAndUnknownIdsAreRefusedWithALogLine) {
    InputAction& trigger = input().action("RightTrigger");
    // Sets a good value before the counter is added, so calls stays 0 unless a refused value gets
    // through, and 0.5 is there to show that a refusal leaves the old value alone.
    trigger.trigger(ActionPhase::Performed, 0.5f);
    int calls = 0;
    trigger.addPerformed([&](const ActionContext&) { ++calls; });
    trigger.trigger(ActionPhase::Performed, std::numeric_limits<float>::quiet_NaN());
    // One component that is not finite is enough to refuse the whole vector.
    trigger.trigger(ActionPhase::Performed, Vec2{std::numeric_limits<float>::infinity(), 0.0f});
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(trigger.value<float>(), 0.5f);
    EXPECT_TRUE(log().contains("not finite was refused"));
    // No canceled callback was added, so 42 matches none; the removal reports false and logs the
    // id.
    EXPECT_FALSE(trigger.removeCanceled(42));
    EXPECT_TRUE(log().contains("no canceled callback 42"));
    // An empty callback is not added, and 0 is the id that says so.
    EXPECT_EQ(trigger.addStarted(nullptr), 0);
}

TEST_F(InputActionTest, ABindingEndsWithItsScopeAndMovesWithItsOwner) {
    InputAction& trigger = input().action("RightTrigger");
    int calls = 0;
    {
        ActionBinding scoped("RightTrigger", ActionPhase::Performed, [&](const ActionContext&) { ++calls; });
        EXPECT_TRUE(scoped.bound());
        trigger.trigger(ActionPhase::Performed, 1.0f);
    }
    // The scope has closed, so this trigger finds no callback and calls stays at 1.
    trigger.trigger(ActionPhase::Performed, 1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(trigger.callbackCount(ActionPhase::Performed), 0u);

    ActionBinding first("RightTrigger", ActionPhase::Performed, [&](const ActionContext&) { calls += 10; });
    // The callback passes to the new owner, and first is left unbound. Its end must not remove a
    // callback it no longer holds.
    ActionBinding moved(std::move(first));
    EXPECT_FALSE(first.bound());
    ActionBinding replaced("RightTrigger", ActionPhase::Performed, [&](const ActionContext&) { calls += 100; });
    replaced = std::move(moved);  // lets go of its own callback
    // A copy comes out unbound, so two bindings do not own one callback; the count of 1 at the end
    // confirms it.
    const ActionBinding copy(replaced);
    EXPECT_FALSE(copy.bound());
    trigger.trigger(ActionPhase::Performed, 1.0f);
    // 1 from the scoped binding plus 10 from the moved one. Had replaced kept its own callback
    // through the assignment, the sum would be 111.
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(trigger.callbackCount(ActionPhase::Performed), 1u);
}

TEST_F(InputActionTest, AComponentBindsWhenItStartsAndUnbindsWhenDestroyed) {
    SceneObject& object = createObject("listener");
    TriggerListener& listener = object.addComponent<TriggerListener>();
    // The binding is made in onStarted, so a frame has to pass before the event is queued.
    frames(1);
    next(ActionEvent{"RightTrigger", ActionPhase::Performed, 1.0f});
    frames(1);
    // Read before the destroy, because the reference must not be used once the component is gone.
    EXPECT_EQ(listener.heard, 1);
    destroy(object);
    frames(1);
    EXPECT_EQ(input().action("RightTrigger").callbackCount(ActionPhase::Performed), 0u);
}

TEST_F(InputActionTest, ABindingFromBeforeAResetLeavesTheNewInputSystemAlone) {
    ActionBinding old("RightTrigger", ActionPhase::Performed, [](const ActionContext&) {});
    resetEngine();
    int calls = 0;
    // Same action, same phase, same first id as the old binding.
    input().action("RightTrigger").addPerformed([&](const ActionContext&) { ++calls; });
    // The reset alone unbinds it. The explicit reset() that follows must then do nothing, since
    // removing by action, phase and id would hit the new callback.
    EXPECT_FALSE(old.bound());
    old.reset();
    input().action("RightTrigger").trigger(ActionPhase::Performed, 1.0f);
    EXPECT_EQ(calls, 1);
}
