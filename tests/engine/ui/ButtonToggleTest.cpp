/*
 * Tests how buttons and toggles tell their listeners about changes, both listeners added in code
 * and listeners that a scene file names by target and method. Tally supplies methods that can be
 * called by name and records the calls, while code listeners write into the shared journal. Clicks
 * come from simulated mouse taps or from click(). Each group of checks empties the journal with
 * journalAndClear, so the next one sees only its own entries.
 */
#include <stdexcept>

#include "engine/core/FieldCodec.h"
#include "engine/data/SceneFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIClasses.h"
#include "tests/engine/ui/UITest.h"

using namespace engine;
using uitest::Press;
using uitest::UITest;

class ButtonToggleTest : public UITest {};

namespace {

using Strings = std::vector<std::string>;

class Tally : public Component {
public:
    static constexpr const char* kClassName = "Tally";
    // Scene files find these methods by the strings given here, so each string must match the
    // "method" values in kMenu and in the tests.
    static void describe(ClassBuilder& b) {
        b.method("Add", &Tally::Add);
        b.method("AddTen", &Tally::AddTen);
        b.method("SetLevel", &Tally::SetLevel);
    }
    void Add() { total += 1; }
    void AddTen() { total += 10; }
    // Keeps every value in order, so the toggle test can see how many calls came and with what.
    void SetLevel(int level) { levels.push_back(level); }
    int total = 0;
    std::vector<int> levels;
};

// A button at (100, 100) that can call the tally beside it, in a canvas.
const char* kMenu = R"({
  "objects": [
    { "id": 1, "name": "Canvas", "components": [ { "class": "Canvas" } ],
      "children": [
        { "id": 2, "name": "Play",
          "components": [
            { "id": 10, "class": "Tally" },
            { "class": "UIRect", "fields": { "anchoredPosition": [100, 100], "size": [100, 50] } },
            { "class": "Button", "fields": { "onClick": [
                { "target": { "ref": 10 }, "method": "Add" },
                { "target": { "ref": 10 }, "method": "Add" },
                { "target": null, "method": "Add" },
                { "target": { "ref": 10 }, "method": "Nope" } ] } },
            { "class": "PointerEventTrigger", "fields": { "entries": [
                { "type": 4, "listeners": [ { "target": { "ref": 10 }, "method": "AddTen" } ] },
                { "type": 0 } ] } } ] } ] }
  ]
})";

SceneObject& loadMenu() {
    registerUIClasses();
    // Called for its effect, not its result: Tally must be known before the reader meets it in the
    // text.
    classOf<Tally>();
    const SceneFile::Result result = SceneFile::read(kMenu, "menu.scene.json");
    // Throws because the function returns a reference and has nothing to give back after a
    // failure.
    if (!result.ok()) throw std::runtime_error(result.error);
    SceneFile::addToActiveScene(result.roots);
    return *result.roots.front();
}

}  // namespace

TEST_F(ButtonToggleTest, ButtonListenersComeAndGoAndEachHasItsOwnFailureBoundary) {
    Button& button = box("B", canvas("C"), {100, 100}).addComponent<Button>();
    Strings& seen = testsupport::journal();
    // The number returned here identifies the listener for removal later on.
    const int first = button.addClickListener([&seen] { seen.push_back("first"); });
    button.addClickListener([] { throw std::runtime_error("listener broke"); });
    button.addClickListener([&seen] { seen.push_back("last"); });

    button.click();
    // The throwing listener sits between the other two, so "last" shows that the calls go on after
    // a failure.
    EXPECT_EQ(journalAndClear(), (Strings{"first", "last"}));
    EXPECT_TRUE(log().contains("listener broke"));

    EXPECT_TRUE(button.removeClickListener(first));
    // A listener can be removed once; a second try and an unknown number both return false.
    EXPECT_FALSE(button.removeClickListener(first));
    EXPECT_FALSE(button.removeClickListener(999));
    mouse({100, 100}, Press::Tap);
    EXPECT_EQ(journalAndClear(), (Strings{"last"}));

    // A button that is not interactable ignores click() from code as well as taps.
    button.interactable = false;
    button.click();
    mouse({100, 100}, Press::Tap);
    EXPECT_TRUE(journalAndClear().empty());
    button.interactable = true;
    button.setEnabled(false);
    mouse({100, 100}, Press::Tap);
    EXPECT_TRUE(journalAndClear().empty());
}

TEST_F(ButtonToggleTest, SceneFileListenersCallMethodsByNameAndFollowTheirTargetIntoCopies) {
    SceneObject& menu = loadMenu();
    SceneObject& play = menu.transform().child(0).object();
    Tally& tally = *play.getComponent<Tally>();

    mouse({100, 100}, Press::Tap);
    // The entry without a target and the one with an unknown method are logged and skipped, so 1 +
    // 1 + 10 still arrive.
    EXPECT_EQ(tally.total, 12);  // Add twice, then AddTen from the trigger
    EXPECT_TRUE(log().contains("listener for method \"Add\" has no target"));
    EXPECT_TRUE(log().contains("has no method \"Nope\""));

    int codeClicks = 0;
    // Added before the copy is made, so the zero at the end shows that listeners added in code are
    // not copied.
    play.getComponent<Button>()->addClickListener([&codeClicks] { ++codeClicks; });
    SceneObject& copy = instantiate(menu);
    Tally& copiedTally = *copy.transform().child(0).object().getComponent<Tally>();
    ASSERT_EQ(copy.getComponentInChildren<PointerEventTrigger>()->entries().size(), 2u);
    // The copy may start from any total, so the check below looks at the increase only.
    const int copiedBefore = copiedTally.total;

    // The copy is the later canvas, so it lies on top.
    mouse({100, 100}, Press::Tap);
    // The copied listeners now point at the copied Tally: it gains 12, and the original's total
    // stays where it was.
    EXPECT_EQ(copiedTally.total, copiedBefore + 12);
    EXPECT_EQ(tally.total, 12);
    EXPECT_EQ(codeClicks, 0);
}

TEST_F(ButtonToggleTest, SceneFilesWithBadListenerEntriesAreRefused) {
    registerUIClasses();
    classOf<Tally>();
    struct Case {
        const char* className;
        const char* fields;
        const char* inError;
    };
    // Each case holds one mistake, and the error text must name it. The file built below always
    // contains a component with id 10, so only the reference to 99 dangles.
    const Case cases[] = {
        {"Button", R"("onClick": [ { "target": { "ref": 10 } } ])", "needs a \"method\""},
        {"Button", R"("onClick": [ { "target": { "ref": 10 }, "method": 3 } ])", "string"},
        {"Button", R"("onClick": [ { "target": { "ref": 10 }, "method": "Add", "with": 1 } ])", "unknown key \"with\""},
        {"Button", R"("onClick": [ { "target": { "ref": 99 }, "method": "Add" } ])", "dangling id 99"},
        {"Button", R"("onClick": { "method": "Add" })", "list"},
        {"PointerEventTrigger", R"("entries": [ { "type": 14 } ])", "pointer event type"},
        {"PointerEventTrigger", R"("entries": [ { "type": -1 } ])", "pointer event type"},
        {"PointerEventTrigger", R"("entries": [ { "listeners": [] } ])", "needs a \"type\""},
    };
    for (const Case& c : cases) {
        const std::string file = std::string(R"({ "objects": [ { "name": "X", "components": [ { "id": 10, "class": "Tally" },
            { "class": ")") + c.className + R"(", "fields": { )" + c.fields + " } } ] } ] }";
        const SceneFile::Result result = SceneFile::read(file, "bad.scene.json");
        EXPECT_NE(result.error.find(c.inError), std::string::npos) << c.fields << " gave: " << result.error;
    }
    // read alone puts nothing into the scene; addToActiveScene would have to be called for that.
    EXPECT_EQ(scenes().objectCount(), 0u);
}

TEST_F(ButtonToggleTest, TogglesFlipOnClickAndAGroupKeepsAtMostOneOn) {
    SceneObject& root = canvas("C");
    ToggleGroup& group = root.addComponent<ToggleGroup>();
    Toggle* toggles[3];
    Strings& seen = testsupport::journal();
    for (int i = 0; i < 3; ++i) {
        const std::string name = "T" + std::to_string(i);
        // The toggles sit at x = 100, 300 and 500, which is where the steps below tap.
        toggles[i] = &box(name, root, {100.0f + 200.0f * static_cast<float>(i), 100}).addComponent<Toggle>();
        toggles[i]->group = group;
        toggles[i]->addValueChangedListener([&seen, name](bool on) { seen.push_back(name + (on ? ":on" : ":off")); });
    }
    Tally& tally = root.addComponent<Tally>();
    // Only the first toggle gets this listener, so the tally records T0's changes and no others.
    toggles[0]->onValueChanged.push_back({Ref<Component>(tally), "SetLevel"});

    struct Step {
        Vec2 tapAt;
        Strings changes;
        const Toggle* activeAfter;
    };
    // When the group turns the old toggle off, that change is reported before the new one's.
    // Tapping the active toggle again changes nothing while allowSwitchOff is false, and neither
    // does a tap on empty screen.
    const Step steps[] = {
        {{100, 100}, {"T0:on"}, toggles[0]},
        {{300, 100}, {"T0:off", "T1:on"}, toggles[1]},
        {{300, 100}, {}, toggles[1]},  // switching off is not allowed
        {{900, 900}, {}, toggles[1]},
    };
    for (const Step& step : steps) {
        mouse(step.tapAt, Press::Tap);
        EXPECT_EQ(journalAndClear(), step.changes) << step.tapAt.x;
        EXPECT_EQ(group.activeToggle(), step.activeAfter) << step.tapAt.x;
    }
    // The bool reaches the int parameter as 1 for on and 0 for off.
    EXPECT_EQ(tally.levels, (std::vector<int>{1, 0}));

    group.allowSwitchOff = true;
    mouse({300, 100}, Press::Tap);
    EXPECT_EQ(journalAndClear(), (Strings{"T1:off"}));
    EXPECT_EQ(group.activeToggle(), nullptr);

    toggles[2]->interactable = false;
    mouse({500, 100}, Press::Tap);
    EXPECT_FALSE(toggles[2]->isOn());
    // interactable stops taps but not code. The second call changes nothing and so notifies
    // nobody, which leaves a single "T2:on".
    toggles[2]->setIsOn(true);
    toggles[2]->setIsOn(true);
    EXPECT_EQ(journalAndClear(), (Strings{"T2:on"}));
    toggles[2]->setIsOnWithoutNotify(false);
    EXPECT_TRUE(journalAndClear().empty());
}
