/*
 * Pins down when the engine runs a component's callbacks, from creation to destruction, across
 * scene loads, copies, activation changes and failures. Most tests build a few objects with
 * probes, advance the engine with frames() and compare the shared journal with an exact list, so
 * an extra callback fails a test as surely as a missing one. The journal is cleared before the
 * part being judged, and loops over cases call resetEngine() so that nothing carries over. The
 * small components defined here provoke the awkward moments, such as switching a neighbour off in
 * the middle of a pass or making objects during an unload.
 */
#include <algorithm>

#include "tests/support/EngineTest.h"

using namespace engine;
using testsupport::EngineTest;

class LifecycleTest : public EngineTest {};
using testsupport::entriesOf;
using testsupport::journal;
using testsupport::Probe;
using Entries = std::vector<std::string>;

namespace {

// Has a class name of its own, so a priority can be set for it without moving the plain probes it
// is compared with.
class EarlyProbe : public Probe {
public:
    static constexpr const char* kClassName = "EarlyProbe";
    using Probe::Probe;
};

// Defines only a frame step: nothing else may be dispatched to it.
class StepOnly : public Component {
public:
    static constexpr const char* kClassName = "StepOnly";
    void onFrameStep() override { ++steps; }
    int steps = 0;
};

class Thrower : public Component {
public:
    static constexpr const char* kClassName = "Thrower";
    void onFrameStep() override {
        // Counted before the failure, so the number shows how often the step was entered even
        // though it is never finished.
        ++steps;
        Ref<SceneObject> empty;
        empty->setName("never");  // ends this step
    }
    int steps = 0;
};

// Switches another probe off while being created.
class SwitchesOff : public Component {
public:
    static constexpr const char* kClassName = "SwitchesOff";
    // Runs during creation, before the target has been enabled, which is the moment the test is
    // about.
    void onCreated() override { target->setEnabled(false); }
    Ref<Probe> target;
};

// In each of its steps switches its target off and on again, by the flag or by the object.
class Toggler : public Component {
public:
    static constexpr const char* kClassName = "Toggler";
    void onFixedStep() override { toggle(fixedSteps); }
    void onFrameStep() override { toggle(frameSteps); }
    void onLateStep() override { toggle(lateSteps); }
    // Leaves the target as it was, but only after a full disable and enable in the middle of a
    // pass that has yet to reach it. The counter comes in by reference, so one body serves all
    // three kinds of step and each keeps its own total.
    void toggle(size_t& steps) {
        ++steps;
        if (byActivation) {
            target->object().setActive(false);
            target->object().setActive(true);
        } else {
            target->setEnabled(false);
            target->setEnabled(true);
        }
    }
    Ref<Probe> target;
    bool byActivation = false;
    size_t fixedSteps = 0;
    size_t frameSteps = 0;
    size_t lateSteps = 0;
};

// Makes an object from its disabled and destroyed callbacks, as a scene that unloads may.
class MakesWhileGoing : public Component {
public:
    static constexpr const char* kClassName = "MakesWhileGoing";
    void onDisabled() override { createObject("made when disabled").addComponent<Probe>("disabled-made"); }
    void onDestroyed() override { createObject("made when destroyed").addComponent<Probe>("destroyed-made"); }
};

// Every one that goes makes another: a scene of these would never finish unloading.
class Breeder : public Component {
public:
    static constexpr const char* kClassName = "Breeder";
    // The offspring carries a Breeder too, so destroying one object always leaves another to
    // destroy and the count never runs down by itself.
    void onDestroyed() override { createObject("offspring").addComponent<Breeder>(); }
};

size_t countOf(const Entries& entries, const std::string& callback) {
    // std::count returns a signed number; the cast lets the result be compared with the unsigned
    // step counters.
    return static_cast<size_t>(std::count(entries.begin(), entries.end(), callback));
}

}  // namespace

TEST_F(LifecycleTest, LoadRunsCreatedAndEnabledForAllThenStartedBeforeAnyFrameStep) {
    scenes().add("level", [] {
        SceneObject& a = createObject("a");
        a.addComponent<Probe>("a");
        SceneObject& b = createObject("b");
        b.addComponent<Probe>("b");
    });
    scenes().load("level");
    frames(1);  // the load happens at the end of this frame
    // Created and enabled come as a pair for each object, while started and the steps below run as
    // separate passes over all components.
    EXPECT_EQ(journal(), (Entries{"a:created", "a:enabled", "b:created", "b:enabled"}));
    journal().clear();
    frames(1);  // with this frame's fixed step: started runs before it
    EXPECT_EQ(journal(),
              (Entries{"a:started", "b:started", "a:fixed", "b:fixed", "a:frame", "b:frame", "a:late", "b:late"}));
}

TEST_F(LifecycleTest, ExecutionPriorityOrdersClassesThenCreationOrder) {
    // The lower number goes first, so b overtakes a although it was made later. The two plain
    // probes tie and keep their creation order, a before c.
    ClassRegistry::instance().setPriority("EarlyProbe", -10);
    scenes().add("level", [] {
        createObject("a").addComponent<Probe>("a");
        createObject("b").addComponent<EarlyProbe>("b");
        createObject("c").addComponent<Probe>("c");
    });
    scenes().load("level");
    frames(2);
    EXPECT_EQ(testsupport::entriesWith("created"), (Entries{"b", "a", "c"}));
    EXPECT_EQ(testsupport::entriesWith("started"), (Entries{"b", "a", "c"}));
    EXPECT_EQ(testsupport::entriesWith("frame"), (Entries{"b", "a", "c"}));
    // The priority belongs to the registry, not to this test's objects, so it is put back by hand.
    // The checks above are EXPECT and not ASSERT, so a failed one still reaches this line.
    ClassRegistry::instance().setPriority("EarlyProbe", 0);
}

TEST_F(LifecycleTest, InstantiationCreatesAndEnablesInsideTheCallAndStartsLater) {
    SceneObject& original = createObject("crate");
    original.addComponent<Probe>("p");
    // The original and its copy both write under the label "p". With the original switched off,
    // the entries after the clear can only be the copy's.
    original.setActive(false);
    journal().clear();

    SceneObject& copy = instantiate(original);
    copy.setActive(true);
    EXPECT_EQ(copy.name(), "crate(Clone)");
    EXPECT_EQ(journal(), (Entries{"p:created", "p:enabled"}));
    frames(1);
    // There is no fixed entry because the first frame is too short to reach a fixed step; in tests
    // that run a second frame, one appears there.
    EXPECT_EQ(journal(), (Entries{"p:created", "p:enabled", "p:started", "p:frame", "p:late"}));
}

TEST_F(LifecycleTest, AnActiveCopyIsCreatedBeforeInstantiateReturns) {
    SceneObject& original = createObject("crate");
    original.addComponent<Probe>("p");
    frames(1);
    journal().clear();
    instantiate(original);
    EXPECT_EQ(journal(), (Entries{"p:created", "p:enabled"}));
}

TEST_F(LifecycleTest, AnInactiveObjectIsCreatedAtItsFirstActivation) {
    SceneObject& o = createObject("o");
    o.setActive(false);
    o.addComponent<Probe>("p");
    frames(2);
    // A component added to an inactive object is not even created, so two whole frames leave no
    // trace of it.
    EXPECT_TRUE(journal().empty());
    o.setActive(true);
    EXPECT_EQ(journal(), (Entries{"p:created", "p:enabled"}));
    frames(1);
    EXPECT_EQ(entriesOf("p"), (Entries{"created", "enabled", "started", "fixed", "frame", "late"}));
}

TEST_F(LifecycleTest, AnObjectDeactivatedBeforeItStartedHasNotStarted) {
    SceneObject& o = createObject("o");
    Probe& p = o.addComponent<Probe>("p");
    o.setActive(false);
    frames(3);
    EXPECT_FALSE(p.hasStarted());
    // The start was due in the first of these frames. Deactivation cancels it, and it comes only
    // once the object is active again.
    EXPECT_EQ(entriesOf("p"), (Entries{"created", "enabled", "disabled"}));
    o.setActive(true);
    frames(1);
    EXPECT_TRUE(p.hasStarted());
}

TEST_F(LifecycleTest, AComponentSwitchedOffWhileAnotherIsCreatedDoesNotStart) {
    scenes().add("level", [] {
        SceneObject& o = createObject("o");
        SwitchesOff& switcher = o.addComponent<SwitchesOff>();
        // During a load, created callbacks wait until this builder has returned. That is why the
        // switcher can be given its target after it was added.
        switcher.target = o.addComponent<Probe>("p");
    });
    scenes().load("level");
    frames(3);
    // Being switched off does not prevent creation, only what follows it: the probe gets neither
    // enabled nor started.
    EXPECT_EQ(entriesOf("p"), (Entries{"created"}));
}

TEST_F(LifecycleTest, EnableAndDisableFollowTheFlagActivationAndReparenting) {
    SceneObject& inactiveParent = createObject("inactive");
    inactiveParent.setActive(false);
    SceneObject& activeParent = createObject("active");
    SceneObject& child = createObject("child");
    Probe& p = child.addComponent<Probe>("p");
    frames(1);
    journal().clear();

    struct Step {
        const char* what;
        std::function<void()> act;
        Entries expected;
    };
    // The steps build on each other, so their order matters. A callback is due only when the
    // combined state of flag and active ancestors changes: switching the flag off twice gives one
    // "disabled", and toggling it under an inactive parent gives nothing, as the probe was off
    // throughout.
    const std::vector<Step> steps = {
        {"flag off", [&] { p.setEnabled(false); }, {"disabled"}},
        {"flag off again", [&] { p.setEnabled(false); }, {}},
        {"flag on", [&] { p.setEnabled(true); }, {"enabled"}},
        {"under inactive parent", [&] { child.transform().setParent(&inactiveParent.transform()); }, {"disabled"}},
        {"under active parent", [&] { child.transform().setParent(&activeParent.transform()); }, {"enabled"}},
        {"parent deactivated", [&] { activeParent.setActive(false); }, {"disabled"}},
        {"flag toggled while inactive", [&] { p.setEnabled(false); p.setEnabled(true); }, {}},
        {"parent activated", [&] { activeParent.setActive(true); }, {"enabled"}},
    };
    for (const Step& step : steps) {
        journal().clear();
        step.act();
        EXPECT_EQ(entriesOf("p"), step.expected) << step.what;
    }
}

TEST_F(LifecycleTest, AComponentSwitchedOffAndOnByAnEarlierOneKeepsEveryStep) {
    for (const bool byActivation : {false, true}) {
        resetEngine();
        Toggler& toggler = createObject("toggler").addComponent<Toggler>();
        toggler.byActivation = byActivation;
        // Made after the toggler so that it steps later in each pass. In the other order the
        // target would already have had its step when it is switched off, and the test would prove
        // nothing.
        toggler.target = createObject("target").addComponent<Probe>("p");
        frames(1);
        journal().clear();
        // Zeroed together with the journal, so both sides of the comparison cover the same eight
        // frames and leave out the one in which the components started.
        toggler.fixedSteps = toggler.frameSteps = toggler.lateSteps = 0;
        frames(8);
        const Entries seen = entriesOf("p");
        const char* how = byActivation ? "by activation" : "by the flag";
        // Without this, the next comparison could pass as 0 == 0 if no fixed step had run.
        EXPECT_GT(toggler.fixedSteps, 0u);
        EXPECT_EQ(countOf(seen, "fixed"), toggler.fixedSteps) << how;
        EXPECT_EQ(countOf(seen, "frame"), 8u) << how;
        EXPECT_EQ(countOf(seen, "late"), 8u) << how;
    }
}

TEST_F(LifecycleTest, OnlyTheCallbacksAClassDefinesAreDispatched) {
    const ClassInfo& info = classOf<StepOnly>();
    // Exact equality, so a bit set for a callback the class merely inherits would fail here.
    EXPECT_EQ(info.callbacks, unsigned{kFrameStep});
    EXPECT_EQ(classOf<Probe>().callbacks & (kPause | kQuit), 0u);
    StepOnly& s = createObject("s").addComponent<StepOnly>();
    frames(3);
    EXPECT_EQ(s.steps, 3);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesReadEmptyAfterwards) {
    // Static, so it outlives the objects and the test body: it can only read empty because the
    // destruction emptied it, not because it went out of scope.
    static Ref<Probe> heldInStatic;
    SceneObject& o = createObject("o");
    SceneObject& child = createObject("child");
    child.transform().setParent(&o.transform());
    Probe& p = child.addComponent<Probe>("p");
    heldInStatic = p;
    const Ref<SceneObject> object = o;
    frames(1);
    journal().clear();

    destroy(o);
    EXPECT_TRUE(object);
    EXPECT_EQ(findObject("o"), &o);  // still there until the frame ends
    frames(1);
    // A component that has already started still gets all its steps in the frame of the destroy.
    // The probe sits on the child, so this also shows that the subtree goes with its root.
    EXPECT_EQ(entriesOf("p"), (Entries{"fixed", "frame", "late", "disabled", "destroyed"}));
    EXPECT_FALSE(object);
    EXPECT_FALSE(heldInStatic);
    EXPECT_EQ(findObject("o"), nullptr);
    EXPECT_THROW(heldInStatic->note("x"), MissingReference);
}

TEST_F(LifecycleTest, AnObjectDestroyedBeforeItStartedNeverStarts) {
    SceneObject& o = createObject("o");
    o.addComponent<Probe>("p");
    destroy(o);
    frames(2);
    // Unlike a component that was already running, one doomed before its first frame is neither
    // started nor stepped in the frame that removes it.
    EXPECT_EQ(entriesOf("p"), (Entries{"created", "enabled", "disabled", "destroyed"}));
}

TEST_F(LifecycleTest, TheSubtreeOfARootDestroyedBeforeItStartedNeverStartsNorSteps) {
    // The child is put under the root before it gets its probe, so under an inactive root the
    // probe is never created and writes nothing. It returns a pointer because a deduced lambda
    // return type would drop the reference and ask for a copy.
    const auto treeWithProbedChild = [](bool active) {
        SceneObject& root = createObject("root");
        root.setActive(active);
        SceneObject& child = createObject("child");
        child.transform().setParent(&root.transform());
        child.addComponent<Probe>("child");
        return &root;
    };
    struct Case {
        const char* what;
        std::function<SceneObject&()> doomedRoot;
    };
    const std::vector<Case> cases = {
        {"a root made this frame", [&]() -> SceneObject& { return *treeWithProbedChild(true); }},
        {"a copy made this frame",
         [&]() -> SceneObject& {
             SceneObject& original = *treeWithProbedChild(false);  // its own child is never created
             SceneObject& copy = instantiate(original);
             copy.setActive(true);
             return copy;
         }},
    };
    for (const Case& c : cases) {
        resetEngine();
        // The tree is built inside this call, after the reset; built while the table was filled,
        // it would be gone by now.
        destroy(c.doomedRoot());
        frames(2);
        EXPECT_EQ(entriesOf("child"), (Entries{"created", "enabled", "disabled", "destroyed"})) << c.what;
    }
}

TEST_F(LifecycleTest, ObjectsMadeWhileASceneUnloadsGoWithItAndNeverStart) {
    scenes().add("first", [] { createObject("maker").addComponent<MakesWhileGoing>(); });
    scenes().add("next", [] { createObject("fresh"); });
    scenes().load("first");
    frames(2);
    scenes().load("next");
    // The unload ends the first of these frames. The other two give anything left behind the
    // chance to start, which the exact lists below would show.
    frames(3);
    for (const std::string label : {"disabled-made", "destroyed-made"}) {
        EXPECT_EQ(entriesOf(label), (Entries{"created", "enabled", "disabled", "destroyed"})) << label;
    }
    EXPECT_EQ(findObject("made when disabled"), nullptr);
    EXPECT_EQ(findObject("made when destroyed"), nullptr);
    EXPECT_EQ(scenes().objectCount(), 1u);  // only the next scene's own
}

TEST_F(LifecycleTest, AnUnloadThatKeepsMakingObjectsEndsAndSaysSo) {
    scenes().add("first", [] { createObject("breeder").addComponent<Breeder>(); });
    scenes().add("next", [] {});
    scenes().load("first");
    frames(1);
    scenes().load("next");
    // If the unload had no limit of its own, this frame would hang instead of failing a check.
    frames(1);
    EXPECT_EQ(scenes().active().name(), "next");
    EXPECT_EQ(scenes().objectCount(), 0u);
    EXPECT_TRUE(log().contains("kept making objects while it unloaded"));
}

TEST_F(LifecycleTest, DestroyAfterADelayWaitsForScaledTime) {
    SceneObject& o = createObject("o");
    const Ref<SceneObject> object = o;
    destroy(o, 0.5f);
    frames(31);  // 0.484 s
    EXPECT_TRUE(object);
    // A frame is 1/64 s, so the 32nd brings the time to exactly 0.5 s: reaching the delay is
    // enough, it need not be passed.
    frames(1);
    EXPECT_FALSE(object);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    SceneObject& o = createObject("o");
    const Ref<Probe> p = o.addComponent<Probe>("p");
    frames(1);
    // Passing the component rather than its object selects what is destroyed. It is deferred like
    // an object's end, hence the frame before the checks.
    destroy(*p.get());
    frames(1);
    EXPECT_FALSE(p);
    EXPECT_TRUE(o.components().empty());
    EXPECT_EQ(findObject("o"), &o);
}

TEST_F(LifecycleTest, AFailureEndsOnlyItsOwnStep) {
    // Made first, so its failure comes before the other component's step in each frame. Three
    // frames give three log lines: the failing component is neither switched off nor silenced.
    Thrower& t = createObject("t").addComponent<Thrower>();
    StepOnly& s = createObject("s").addComponent<StepOnly>();
    frames(3);
    EXPECT_EQ(t.steps, 3);
    EXPECT_EQ(s.steps, 3);
    EXPECT_EQ(log().count("Thrower.frame step on \"t\": missing reference"), 3u);
}

TEST_F(LifecycleTest, PauseAndQuitReachLiveComponentsThatDefineThem) {
    struct Listener : Component {
        void onPause(bool paused) override { pauses.push_back(paused); }
        void onQuit() override { ++quits; }
        std::vector<bool> pauses;
        int quits = 0;
    };
    Listener& on = createObject("on").addComponent<Listener>();
    SceneObject& off = createObject("off");
    Listener& offListener = off.addComponent<Listener>();
    off.setActive(false);
    setApplicationPaused(true);
    setApplicationPaused(false);
    quitApplication();
    // The second request changes nothing, so the listener counts one quit. No frame is run here:
    // both notices arrive inside the calls themselves.
    quitApplication();
    EXPECT_EQ(on.pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(on.quits, 1);
    EXPECT_TRUE(offListener.pauses.empty());
    EXPECT_TRUE(quitRequested());
}
